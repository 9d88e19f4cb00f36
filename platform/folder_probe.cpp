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
    // A name nobody else uses; one left behind by a crashed earlier run with the same id is skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path probe =
            dir / (".write-test-" + std::to_string(os::process_id()) + "-" + std::to_string(counter.fetch_add(1)));
        const int fd = os::create_new(probe);
        if (fd >= 0) {
            os::close(fd);
            std::filesystem::remove(probe, ec);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace rc::platform
