#include "tools/soak/memory_in_use.h"

#include <cstddef>
#include <fstream>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RC_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RC_SOAK_ASAN 1
#endif

#ifdef RC_SOAK_ASAN
// Declared here: GCC ships the sanitizers' runtime with this function but not the header that
// declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rc::soak {

std::optional<MemoryReading> memory_in_use() {
#ifdef RC_SOAK_ASAN
    return MemoryReading{__sanitizer_get_current_allocated_bytes(), "live heap"};
#else
    // statm: total program size, then resident pages, ...
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size_pages = 0, resident_pages = 0;
    if (!(statm >> size_pages >> resident_pages)) return std::nullopt;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return MemoryReading{resident_pages * static_cast<std::uint64_t>(page), "resident"};
#endif
}

}  // namespace rc::soak
