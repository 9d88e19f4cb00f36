/*
 * Puts a plain path into the dialog and short-name records, with the offsets and sizes the
 * matching Windows calls report.
 */
#include "platform/path_records.h"

#include <algorithm>

namespace rc::platform {

bool record_chosen_file(FileDialogRecord& record, const std::string& path) {
    // The path plus its terminating NUL must fit the file buffer: with max_file 260, a
    // 260-character path is refused.
    if (path.empty() || int(path.size()) >= record.max_file) return false;
    record.file = path;
    const std::size_t slash = path.find_last_of("/\\");
    record.file_offset = slash == std::string::npos ? 0 : int(slash + 1);
    record.file_title = path.substr(std::size_t(record.file_offset));
    const std::size_t dot = record.file_title.find_last_of('.');
    // Both offsets count from the start of the full path: for C:\a\b.txt the name starts at 5 and
    // the extension at 7.
    record.file_extension = dot == std::string::npos ? 0 : int(std::size_t(record.file_offset) + dot + 1);
    return true;
}

std::size_t path_as_short_name(const std::string& path, bool exists, std::string& buffer) {
    if (path.empty() || !exists) return 0;
    // For example, a 10-character path and a 10-byte buffer return 11.
    if (path.size() >= buffer.size()) return path.size() + 1;  // room for the terminating NUL
    std::copy(path.begin(), path.end(), buffer.begin());
    buffer[path.size()] = '\0';
    return path.size();
}

}  // namespace rc::platform
