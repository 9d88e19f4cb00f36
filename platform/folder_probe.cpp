#include "platform/folder_probe.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/os_file.h"

namespace rc::platform {

bool can_create_file_in(const std::string& folder) {
    static std::atomic<unsigned long> counter{0};
    if (folder.empty()) return false;
    const std::filesystem::path dir = std::filesystem::u8path(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    // A name nobody else uses; one left behind by an earlier run with the same id is skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path name =
            ".write-test-" + std::to_string(os::process_id()) + "-" + std::to_string(counter.fetch_add(1));
        switch (os::probe_create(dir, name)) {
        case os::Probe::Made: return true;
        case os::Probe::Refused: return false;
        case os::Probe::NameTaken: continue;
        case os::Probe::Unsupported: {
            // Only where the system has no file that vanishes by itself: a named one, removed again.
            // A folder that lets it be made but not removed would refuse the settings file's
            // replacement too, so it counts as not writable.
            const int fd = os::create_new(dir / name);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return false;
            os::close(fd);
            return std::filesystem::remove(dir / name, ec) && !ec;
        }
        }
    }
    return false;
}

}  // namespace rc::platform
