#include "settings/file_encoding.h"

#include <string_view>

namespace rc::settings {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool survives(const std::string& text, const Codepage& codepage) {
    return codepage.to_utf8(codepage.from_utf8(text)) == text;
}

}  // namespace

std::pair<std::string, std::string> encode_settings_lines(const std::string& line1, const std::string& line2,
                                                          const Codepage& codepage) {
    if (survives(line1, codepage) && survives(line2, codepage))
        return {codepage.from_utf8(line1), codepage.from_utf8(line2)};
    return {std::string(kUtf8Mark) + line1, line2};
}

SettingsLines decode_settings_lines(const SettingsLines& stored, const Codepage& codepage) {
    if (stored.line1 && std::string_view(*stored.line1).substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return {stored.line1->substr(kUtf8Mark.size()), stored.line2};
    SettingsLines lines;
    if (stored.line1) lines.line1 = codepage.to_utf8(*stored.line1);
    if (stored.line2) lines.line2 = codepage.to_utf8(*stored.line2);
    return lines;
}

}  // namespace rc::settings
