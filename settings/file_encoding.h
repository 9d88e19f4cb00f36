#pragma once
// The settings file's characters. The file has always been text in the system's ANSI code page and
// stays so whenever that code page holds both lines, so files written before read the same and
// older copies of the program read new ones. A path the code page cannot hold (a name in another
// script) would come back as question marks and be lost at the next save; such a file is written
// as UTF-8 led by a byte-order mark instead. A path never starts with those three bytes, so the
// reader tells the two apart, on every platform.
#include <functional>
#include <string>
#include <utility>

#include "settings/settings_file.h"

namespace rc::settings {

// The platform's conversions between the program's UTF-8 and the system code page.
struct Codepage {
    std::function<std::string(const std::string&)> from_utf8;
    std::function<std::string(const std::string&)> to_utf8;
};

// The two lines as the file stores them: in the code page when converting them there and back
// gives them unchanged, else in UTF-8 with the byte-order mark before the first line.
std::pair<std::string, std::string> encode_settings_lines(const std::string& line1, const std::string& line2,
                                                          const Codepage& codepage);

// The stored lines in UTF-8 again.
SettingsLines decode_settings_lines(const SettingsLines& stored, const Codepage& codepage);

}  // namespace rc::settings
