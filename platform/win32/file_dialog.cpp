/*
 * Runs the common open or save dialog on a FileDialogRecord. Its text fields go out as wide
 * strings, and the file name and title go into fixed buffers that the dialog writes back into. On
 * success, the chosen path, title, offsets, filter index and flags come back into the record in
 * UTF-8. On cancel or failure, nothing in the record is touched.
 */
#include "platform/win32/file_dialog.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

// A fixed-size buffer holding `text` (cut to fit) and NULs after it.
std::vector<wchar_t> buffer_of(const std::string& text, int capacity) {
    // There is at least one element, and the last is always a NUL: with a capacity of 4, text of
    // six characters keeps its first three.
    std::vector<wchar_t> buffer(std::size_t(std::max(capacity, 1)), L'\0');
    const std::wstring wide = widen(text);
    std::copy_n(wide.begin(), std::min(wide.size(), buffer.size() - 1), buffer.begin());
    return buffer;
}

}  // namespace

bool run_file_dialog(FileDialogKind kind, FileDialogRecord& record) {
    // The filter's NULs are part of the text; widen converts them like any other character.
    const std::wstring filter = widen(record.filter);
    const std::wstring initial_dir = widen(record.initial_dir);
    const std::wstring title = widen(record.title);
    const std::wstring default_ext = widen(record.default_ext);
    // The buffer is one more than max_file, while nMaxFile below is max_file itself, so the dialog
    // never reaches the final element and it stays NUL.
    std::vector<wchar_t> file = buffer_of(record.file, record.max_file + 1);
    std::vector<wchar_t> file_title = buffer_of(record.file_title, std::max(record.max_file_title, 1));

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = reinterpret_cast<HWND>(record.owner);
    // Empty strings are passed as null rather than as empty text, for the filter, directory, title
    // and extension alike.
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = DWORD(std::max(record.filter_index, 0));
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(std::max(record.max_file, 0));
    ofn.lpstrFileTitle = file_title.data();
    ofn.nMaxFileTitle = DWORD(file_title.size());
    ofn.lpstrInitialDir = initial_dir.empty() ? nullptr : initial_dir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = record.flags;
    ofn.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();

    const BOOL chosen = kind == FileDialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!chosen) return false;

    // The buffer is padded with NULs, so only the text before the first NUL is taken as the path.
    const std::wstring path(file.data(), std::find(file.begin(), file.end(), L'\0') - file.begin());
    record.file = narrow(path);
    record.file_title = narrow_until_nul(file_title.data(), file_title.size());
    // The dialog's offsets count wide characters; utf8_offset turns them into byte offsets into
    // the narrowed path. A zero extension offset, meaning none, stays zero.
    record.file_offset = utf8_offset(path, ofn.nFileOffset);
    record.file_extension = ofn.nFileExtension == 0 ? 0 : utf8_offset(path, ofn.nFileExtension);
    record.filter_index = int(ofn.nFilterIndex);
    record.flags = ofn.Flags;
    return true;
}

}  // namespace rc::platform::win32
