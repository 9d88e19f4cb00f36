#pragma once
// The pages that only start-up needed. Loading the desktop program maps some thirty libraries, and
// linking and initialising them reads most of their read-only pages once; the system keeps those
// pages counted as the program's resident memory for as long as it runs, although a tick touches
// a small part of them. A clock runs all day, so once it has started it gives them back: the pages
// stay in the system's file cache (shared with every other program using the same libraries), and
// the few that a tick or the menu uses come back from there at their next touch.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <vector>

namespace rc::platform {

struct PageRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::size_t resident_kb = 0;
};

// The mappings of a /proc/<pid>/smaps listing that can be dropped and read back from their files
// unchanged: backed by a file that is not a device, neither writable nor locked, holding no private
// copy of a page, and with something resident. Anything the listing leaves in doubt is not
// releasable.
std::vector<PageRange> releasable_ranges(std::istream& smaps);

// Gives back this process's releasable pages (on Linux; elsewhere it does nothing) and returns how
// many kilobytes were resident in them.
std::size_t release_startup_pages();

}  // namespace rc::platform
