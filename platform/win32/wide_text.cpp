/*
 * Converts text between the program's UTF-8, the UTF-16 that wide Windows calls take and the ANSI
 * code page. Both helpers call Windows twice: first with no output buffer to learn the length,
 * then to fill a string of that length.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace rc::platform::win32 {

namespace {

std::wstring to_wide(const std::string& bytes, UINT codepage) {
    if (bytes.empty()) return {};
    // Returns the length in wide characters. A failure returns zero, and the result is then empty.
    const int n = MultiByteToWideChar(codepage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(std::size_t(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(codepage, 0, bytes.data(), int(bytes.size()), wide.data(), n);
    return wide;
}

std::string to_bytes(const std::wstring& wide, UINT codepage) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(codepage, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(std::max(n, 0)), '\0');
    if (n > 0) WideCharToMultiByte(codepage, 0, wide.data(), int(wide.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::wstring widen(const std::string& utf8) { return to_wide(utf8, CP_UTF8); }
std::string narrow(const std::wstring& wide) { return to_bytes(wide, CP_UTF8); }

std::string narrow_until_nul(const wchar_t* wide, std::size_t capacity) {
    // Stops at capacity when the buffer holds no NUL.
    return narrow(std::wstring(wide, std::find(wide, wide + capacity, L'\0')));
}

std::string to_ansi(const std::string& utf8) { return to_bytes(widen(utf8), CP_ACP); }
std::string from_ansi(const std::string& ansi) { return narrow(to_wide(ansi, CP_ACP)); }

int utf8_offset(const std::wstring& wide, int units) {
    // Clamps units to 0..size. For example, with L"aé" and units 2, the prefix narrows to 1 + 2 =
    // 3 bytes.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(units, 0)), wide.size());
    return int(narrow(wide.substr(0, n)).size());
}

}  // namespace rc::platform::win32
