#include "platform/os_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

namespace rc::platform::os {

std::FILE* open_for_reading(const std::filesystem::path& file) { return ::_wfopen(file.c_str(), L"rb"); }

int create_new(const std::filesystem::path& file) {
    return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

Probe probe_create(const std::filesystem::path& folder, const std::filesystem::path& name) {
    const std::filesystem::path probe = folder / name;
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS ? Probe::NameTaken : Probe::Refused;
    CloseHandle(file);
    // Windows itself never keeps it; Wine removes it as a Linux file, which a folder that takes new
    // files but lets none go (append-only) refuses. Such a folder would refuse the settings file's
    // replacement too.
    if (GetFileAttributesW(probe.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileW(probe.c_str()))
        return Probe::Refused;
    return Probe::Made;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned part = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
        const int written = ::_write(fd, data, part);
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool sync(int fd) { return ::_commit(fd) == 0; }
bool close(int fd) { return ::_close(fd) == 0; }
void sync_folder(const std::filesystem::path&) {}  // NTFS journals the rename itself
// The file takes the folder's access-control list, as a file written in place would keep its own.
void copy_permissions(const std::filesystem::path&, const std::filesystem::path&) {}
unsigned long process_id() { return static_cast<unsigned long>(::_getpid()); }

}  // namespace rc::platform::os
