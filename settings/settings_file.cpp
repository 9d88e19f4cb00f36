// Reading and replacing the two-line settings file.
//
// Reading looks at no more than kReadLimit bytes of the file (what two lines of the longest kept
// length with their CR LF need); parse_settings_text applies the same window to its input, so that
// both always agree. A line longer than kMaxLineBytes is cut there and the rest of it, up to its
// line end, is skipped; when line 1 is that long, line 2 may be cut shorter or lost because the
// window ends first.
//
// Replacing writes a new file "<file>.tmp-<pid>-<counter>" beside the old one (created exclusively,
// so two writers never share it), checks every write, flushes it to the disk, closes it and renames
// it over the old file. Any failure removes the new file and leaves the old one as it was.
#include "settings/settings_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rc::settings {
namespace {

constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kReadLimit = 2 * kMaxLineBytes + 4;  // two full lines, each with CR LF
constexpr std::size_t kReadChunk = 64 * 1024;

// ---- Thin layer over the OS file descriptor calls (POSIX / Windows CRT) ----

#ifdef _WIN32
using OsChar = wchar_t;

std::FILE* open_for_reading(const std::filesystem::path& p) { return ::_wfopen(p.c_str(), L"rb"); }

int open_new_file(const std::filesystem::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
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

bool sync_file(int fd) { return ::_commit(fd) == 0; }
bool close_file(int fd) { return ::_close(fd) == 0; }
void sync_folder(const std::filesystem::path&) {}  // NTFS journals the rename itself
unsigned long process_id() { return static_cast<unsigned long>(::_getpid()); }

#else
using OsChar = char;

std::FILE* open_for_reading(const std::filesystem::path& p) { return std::fopen(p.c_str(), "rb"); }

int open_new_file(const std::filesystem::path& p) {
    int fd;
    do {
        fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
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

bool sync_file(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Never retried on EINTR: the descriptor is released either way (Linux), and a second close could
// hit a descriptor another thread has just been given.
bool close_file(int fd) { return ::close(fd) == 0; }

// Best effort: makes the rename itself durable. A failure here does not undo a completed save.
void sync_folder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    (void)::close(fd);
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }
#endif

std::filesystem::path temporary_name(const std::filesystem::path& file, unsigned long counter) {
    const std::string suffix = ".tmp-" + std::to_string(process_id()) + "-" + std::to_string(counter);
    std::basic_string<OsChar> name = file.native();
    name.append(suffix.begin(), suffix.end());  // ASCII only: widens unchanged on Windows
    return std::filesystem::path(std::move(name));
}

// The file a save replaces: a symbolic link is followed, so that the link stays and its target
// gets the new contents (as a plain overwrite would do); anything else is used as given.
std::filesystem::path replace_target(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
        if (!ec && !resolved.empty()) return resolved;
    }
    return file;
}

}  // namespace

SettingsLines parse_settings_text(std::string_view bytes) {
    if (bytes.size() > kReadLimit) bytes = bytes.substr(0, kReadLimit);
    SettingsLines lines;
    std::size_t pos = 0;
    for (int index = 0; index < 2 && pos < bytes.size(); ++index) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        std::string line(bytes.substr(pos, std::min(end - pos, kMaxLineBytes)));
        (index == 0 ? lines.line1 : lines.line2) = std::move(line);
        pos = end;
        if (pos < bytes.size()) {
            if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') pos += 2;
            else ++pos;
        }
    }
    return lines;
}

SettingsLines read_settings_file(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec) return {};
    // Only things that hold bytes: a directory has none, and opening a FIFO could wait forever.
    using std::filesystem::file_type;
    const file_type type = status.type();
    if (type != file_type::regular && type != file_type::character && type != file_type::block) return {};

    std::FILE* f = open_for_reading(file);
    if (f == nullptr) return {};
    std::string bytes;
    bool failed = false;
    while (bytes.size() < kReadLimit) {
        const std::size_t want = std::min(kReadChunk, kReadLimit - bytes.size());
        const std::size_t old_size = bytes.size();
        bytes.resize(old_size + want);
        const std::size_t got = std::fread(bytes.data() + old_size, 1, want, f);
        bytes.resize(old_size + got);
        if (got < want) {
            failed = std::ferror(f) != 0;
            break;
        }
    }
    std::fclose(f);
    if (failed) return {};
    return parse_settings_text(bytes);
}

std::string settings_text(std::string_view line1, std::string_view line2) {
    std::string text;
    text.reserve(line1.size() + line2.size() + 4);
    text.append(line1);
    text.append("\r\n");
    text.append(line2);
    text.append("\r\n");
    return text;
}

bool replace_settings_file(const std::filesystem::path& file, std::string_view line1, std::string_view line2) {
    static std::atomic<unsigned long> counter{0};
    if (file.empty() || !file.has_filename()) return false;
    const std::filesystem::path target = replace_target(file);
    const std::string text = settings_text(line1, line2);

    // A fresh name; one left by a crashed earlier process with the same id is stepped over.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 10000 && fd < 0; ++attempt) {
        temp = temporary_name(target, counter.fetch_add(1));
        fd = open_new_file(temp);
        if (fd < 0 && errno != EEXIST) return false;  // nothing was created
    }
    if (fd < 0) return false;

    std::error_code ec;
#ifndef _WIN32
    // Keep the old file's permission bits (a plain overwrite keeps them too); best effort.
    {
        const auto old_status = std::filesystem::status(target, ec);
        if (!ec && std::filesystem::is_regular_file(old_status)) {
            std::filesystem::permissions(temp, old_status.permissions(), std::filesystem::perm_options::replace, ec);
        }
    }
#endif

    bool ok = write_all(fd, text.data(), text.size());
    ok = ok && sync_file(fd);
    ok = close_file(fd) && ok;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    sync_folder(target.parent_path());
    return true;
}

}  // namespace rc::settings
