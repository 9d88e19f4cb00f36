#include "platform/os_file.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace rc::platform::os {

std::FILE* open_for_reading(const std::filesystem::path& file) { return std::fopen(file.c_str(), "rb"); }

int create_new(const std::filesystem::path& file) {
    int fd;
    do {
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

Probe probe_create(const std::filesystem::path& folder, const std::filesystem::path&) {
    int fd;
    do {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        ::close(fd);
        return Probe::Made;
    }
    // A file system (or an old kernel) without unnamed files; EISDIR is how an old kernel says it.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Probe::Unsupported;
    return Probe::Refused;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool sync(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Never retried on EINTR: the descriptor is released either way (Linux), and a second close could
// hit a descriptor another thread has just been given.
bool close(int fd) { return ::close(fd) == 0; }

void sync_folder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    (void)::close(fd);
}

void copy_permissions(const std::filesystem::path& model, const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(model, ec);
    if (!ec && std::filesystem::is_regular_file(status))
        std::filesystem::permissions(file, status.permissions(), std::filesystem::perm_options::replace, ec);
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

}  // namespace rc::platform::os
