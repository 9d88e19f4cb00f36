#pragma once
// How much memory the process holds, for telling growth from noise. Normally the resident set as
// the kernel counts it (/proc/self/statm). Under AddressSanitizer the resident set is mostly the
// quarantine of freed blocks, which fills for hundreds of megabytes before it is reused, so there
// the sanitizer's own count of live heap bytes is taken instead.
#include <cstdint>
#include <optional>

namespace rc::soak {

struct MemoryReading {
    std::uint64_t bytes = 0;
    const char* what = "";  // "resident" or "live heap"
};

// Nothing where /proc is missing.
std::optional<MemoryReading> memory_in_use();

}  // namespace rc::soak
