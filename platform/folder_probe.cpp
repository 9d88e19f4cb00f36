#include "platform/folder_probe.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rc::platform {

namespace {

#ifdef _WIN32
int create_new(const std::filesystem::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
void close_file(int fd) { ::_close(fd); }
unsigned long process_id() { return static_cast<unsigned long>(::_getpid()); }
#else
int create_new(const std::filesystem::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); }
void close_file(int fd) { ::close(fd); }
unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }
#endif

}  // namespace

bool can_create_file_in(const std::string& folder) {
    static std::atomic<unsigned long> counter{0};
    if (folder.empty()) return false;
    const std::filesystem::path dir = std::filesystem::u8path(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    // A name nobody else uses; one left behind by a crashed earlier run with the same id is skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path probe =
            dir / (".write-test-" + std::to_string(process_id()) + "-" + std::to_string(counter.fetch_add(1)));
        const int fd = create_new(probe);
        if (fd >= 0) {
            close_file(fd);
            std::filesystem::remove(probe, ec);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace rc::platform
