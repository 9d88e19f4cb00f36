#pragma once
// Text at the boundary to the wide-character Windows calls: the program keeps UTF-8, Windows wants
// UTF-16, and the settings file is in the ANSI code page.
#include <string>

namespace rc::platform::win32 {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
// Up to (not including) the first NUL of a fixed-size buffer.
std::string narrow_until_nul(const wchar_t* wide, std::size_t capacity);

std::string to_ansi(const std::string& utf8);
std::string from_ansi(const std::string& ansi);

// The UTF-8 byte offset of the UTF-16 position `units` of `wide`.
int utf8_offset(const std::wstring& wide, int units);

}  // namespace rc::platform::win32
