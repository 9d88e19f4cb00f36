// Which mappings the program may drop after start-up: a wrong choice would throw away relocated
// pointers or written data, so every kind of mapping a process has is in the listing below.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/startup_pages.h"

namespace rc::platform {
namespace {

// One mapping of an smaps listing with the fields the choice reads.
std::string mapping(const std::string& header, int rss, int anonymous, const std::string& flags = "rd mr mw me") {
    return header + "\nSize:                 64 kB\nRss:                 " + std::to_string(rss) +
           " kB\nPss:                  4 kB\nAnonymous:           " + std::to_string(anonymous) +
           " kB\nSwap:                  0 kB\nVmFlags: " + flags + "\n";
}

TEST(StartupPages, OnlyUnchangedReadOnlyFilePagesAreReleasable) {
    std::istringstream smaps(
        mapping("7f0000000000-7f0000010000 r--p 00000000 08:01 1001   /usr/lib/libQt6Gui.so.6", 40, 0) +  // headers, symbols
        mapping("7f0000010000-7f0000050000 r-xp 00010000 08:01 1001   /usr/lib/libQt6Gui.so.6", 200, 0) +  // code
        mapping("7f0000050000-7f0000060000 r--p 00050000 08:01 1001   /usr/lib/libQt6Gui.so.6", 16, 16) +  // relocated, read-only now
        mapping("7f0000060000-7f0000062000 rw-p 00060000 08:01 1001   /usr/lib/libQt6Gui.so.6", 8, 8) +  // data
        mapping("7f0000070000-7f0000080000 rw-p 00000000 00:00 0", 64, 64) +  // heap of a thread
        mapping("7f0000080000-7f0000090000 r--s 00000000 08:01 2002   /var/cache/fontconfig/x.cache-8", 12, 0) +
        mapping("7f0000090000-7f00000a0000 r--p 00000000 08:01 3003   /usr/share/fonts/unused.ttf", 0, 0) +  // nothing resident
        mapping("7f00000a0000-7f00000b0000 r-xp 00000000 08:01 4004   /usr/lib/locked.so", 64, 0, "rd ex mr mw me lo") +
        mapping("7f00000b0000-7f00000c0000 r--s 00000000 00:05 5005   /dev/dri/card0", 64, 0) +
        mapping("7f00000c0000-7f00000d0000 r--s 00000000 00:05 6006   /gpu/buffer (deleted)", 64, 0, "rd sh mr mw me io pf dd") +
        mapping("7ffc00000000-7ffc00002000 r-xp 00000000 00:00 0      [vdso]", 8, 0) +
        mapping("ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0   [vsyscall]", 0, 0));
    const std::vector<PageRange> ranges = releasable_ranges(smaps);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].start, 0x7f0000000000u);
    EXPECT_EQ(ranges[0].end, 0x7f0000010000u);
    EXPECT_EQ(ranges[0].resident_kb, 40u);
    EXPECT_EQ(ranges[1].start, 0x7f0000010000u);
    EXPECT_EQ(ranges[1].resident_kb, 200u);
    EXPECT_EQ(ranges[2].start, 0x7f0000080000u);
}

TEST(StartupPages, ADoubtfulListingReleasesNothing) {
    // No Anonymous field (an old kernel), a cut-off listing, or lines that are no mapping at all.
    std::istringstream no_anonymous("7f0000010000-7f0000050000 r-xp 00010000 08:01 1001 /usr/lib/a.so\nRss: 200 kB\n");
    EXPECT_TRUE(releasable_ranges(no_anonymous).empty());
    std::istringstream cut("7f0000010000-7f0000050000 r-xp 00010000 08:01 1001 /usr/lib/a.so\nRss: 200 kB\nAnonym");
    EXPECT_TRUE(releasable_ranges(cut).empty());
    std::istringstream garbage("Rss: 12 kB\nAnonymous: 0 kB\nzz-yy r-xp 0 08:01 5 /x\n7f00-7e00 r-xp 0 08:01 5 /x\nRss: 4 kB\nAnonymous: 0 kB\n");
    EXPECT_TRUE(releasable_ranges(garbage).empty());
}

#ifdef __linux__
std::size_t resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    return 0;
}

TEST(StartupPages, ReleasingShrinksTheProcessAndKeepsItWorking) {
    const std::size_t before = resident_kb();
    const std::size_t released = release_startup_pages();
    EXPECT_GT(released, 0u);
    EXPECT_LT(resident_kb(), before);
    // Its code, its constants and its libraries come back at their next touch, unchanged.
    std::vector<std::string> words{"tick", "alarm", "chime", "skin"};
    std::sort(words.begin(), words.end());
    std::ostringstream joined;
    for (const std::string& w : words) joined << w << ' ' << w.size() << ';';
    EXPECT_EQ(joined.str(), "alarm 5;chime 5;skin 4;tick 4;");
}
#endif

}  // namespace
}  // namespace rc::platform
