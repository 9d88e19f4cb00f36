#include "settings/settings_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/os_file.h"

namespace rc::settings {
namespace {

constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024 * 1024;
constexpr std::size_t kReadLimit = 2 * kMaxLineBytes + 4;  // two full lines, each with CR LF
constexpr std::size_t kReadChunk = 64 * 1024;

std::filesystem::path temporary_name(const std::filesystem::path& file, unsigned long counter) {
    const std::string suffix = ".tmp-" + std::to_string(platform::os::process_id()) + "-" + std::to_string(counter);
    std::filesystem::path::string_type name = file.native();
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

    std::FILE* f = platform::os::open_for_reading(file);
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

    // A fresh name, made exclusively so that two writers never share it; one left by a crashed
    // earlier process with the same id is stepped over.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 10000 && fd < 0; ++attempt) {
        temp = temporary_name(target, counter.fetch_add(1));
        fd = platform::os::create_new(temp);
        if (fd < 0 && errno != EEXIST) return false;  // nothing was created
    }
    if (fd < 0) return false;

    // The old file's permission bits stay, as a plain overwrite would keep them.
    platform::os::copy_permissions(target, temp);

    std::error_code ec;
    bool ok = platform::os::write_all(fd, text.data(), text.size());
    ok = ok && platform::os::sync(fd);
    ok = platform::os::close(fd) && ok;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    platform::os::sync_folder(target.parent_path());
    return true;
}

}  // namespace rc::settings
