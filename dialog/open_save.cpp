/*
 * Runs the platform file dialog from clsOpenSave's properties and copies its answers back. Filter
 * converts between the caller's '|'-separated text and the stored form, which uses NULs and ends
 * in two. show checks the name against MaxFileSize, fills a record with padded file and title
 * buffers, and, once a file is chosen, trims the returned strings back into the fields.
 */
#include "dialog/open_save.h"

namespace rc {

namespace {

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string up_to_nul(const std::string& text) { return text.substr(0, text.find('\0')); }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void clsOpenSave::Filter(const std::string& v) {
    std::string text = v;
    for (char& c : text)
        if (c == '|') c = '\0';
    const std::string two_nuls(2, '\0');
    // Each test adds a NUL only while two are missing: "a|b" becomes "a\0b\0\0", "a|" gets one
    // more NUL, and "a||" gets none.
    if (!ends_with(text, two_nuls)) text += '\0';
    if (!ends_with(text, two_nuls)) text += '\0';
    filter_ = std::move(text);
}

std::string clsOpenSave::Filter() const {
    std::string text = filter_;
    for (char& c : text)
        if (c == '\0') c = '|';
    if (ends_with(text, "|")) text.pop_back();
    if (ends_with(text, "|")) text.pop_back();
    return text;
}

void clsOpenSave::show(platform::FileDialogKind kind) {
    const std::size_t name_length = characters(file_name_);
    // A negative size, or a name longer than the size plus one character, throws before the dialog
    // opens.
    if (max_file_size_ < 0 || name_length > std::size_t(max_file_size_) + 1)
        throw DialogError("the file name does not fit the file buffer");

    platform::FileDialogRecord record;
    record.owner = owner_;
    record.filter = filter_;
    record.filter_index = filter_index_;
    // Pads the name with NULs to MaxFileSize + 1 characters; with size 260, a 10-character name
    // gets 251 NULs.
    record.file = file_name_ + std::string(std::size_t(max_file_size_) + 1 - std::min(name_length, std::size_t(max_file_size_) + 1), '\0');
    record.max_file = max_file_size_;
    record.file_title = file_title_;
    if (characters(record.file_title) < 260) record.file_title += std::string(260 - characters(record.file_title), ' ');
    record.max_file_title = 260;
    record.initial_dir = init_dir_;
    record.title = dialog_title_;
    record.flags = flags_;
    record.default_ext = default_ext_;

    if (!native_.file_dialog(kind, record)) {
        if (cancel_error_) throw DialogError("the dialog ended without a file");
        return;
    }
    flags_ = record.flags;
    default_ext_ = record.default_ext;
    file_name_ = trimmed(up_to_nul(record.file));
    file_title_ = trimmed(up_to_nul(record.file_title));
    file_ext_ = std::int16_t(record.file_extension);
    filter_ = trimmed(record.filter);
    init_dir_ = trimmed(record.initial_dir);
    filter_index_ = std::int16_t(record.filter_index);
}

}  // namespace rc
