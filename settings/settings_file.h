#pragma once
// The bytes of the settings file: two lines ended by CR LF. Reading and replacing the file whole;
// a replace goes through a new file beside the old one, so a crash or a full disk in the middle of
// a save leaves the previous file as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rc::settings {

struct SettingsLines {
    std::optional<std::string> line1;  // absent: the file is missing or ends before the line
    std::optional<std::string> line2;
};

// A line ends at CR LF, LF or a lone CR; the last line may lack its end. Lines after the second are
// ignored. Bytes are returned unchanged (binary bytes, NULs included). Reads at most 16 MiB of
// each line; a longer line is cut there and the rest of it, up to its line end, is skipped. Only
// the first 32 MiB + 4 bytes (two full lines with their CR LF) are looked at, by both functions, so
// a line 1 longer than 16 MiB can leave line 2 cut shorter or missing. read_settings_file gives no
// lines for a missing or unreadable file, a directory, a FIFO or a socket.
SettingsLines parse_settings_text(std::string_view bytes);
SettingsLines read_settings_file(const std::filesystem::path& file);

// line1 CR LF line2 CR LF.
std::string settings_text(std::string_view line1, std::string_view line2);

// Writes settings_text() to a new file in the same folder, flushes it to disk, then renames it over
// `file`. Returns false, with `file` untouched and no temporary file left, when any step fails.
// The new file is "<file>.tmp-<pid>-<counter>"; a symbolic link `file` is followed (its target is
// replaced, the link stays); on POSIX the old file's permission bits are kept.
bool replace_settings_file(const std::filesystem::path& file, std::string_view line1, std::string_view line2);

}  // namespace rc::settings
