/*
 * Checks a chosen face picture in a fixed order: a line break in the path, then a regular file at
 * it, then a successful load. It returns the first refusal's message.
 */
#include "settings/skin_choice.h"

#include <filesystem>
#include <system_error>

namespace rc::settings {

std::optional<std::string> skin_refusal(platform::Native& native, const std::string& path) {
    if (path.find_first_of("\r\n") != std::string::npos)
        return "Името на избрания файл съдържа знак за нов ред и не може да бъде запазено в настройките.\n"
               "Преименувайте файла или изберете друг.";
    // The error-code form does not throw. A filesystem error reads as "not a regular file", so the
    // path is refused.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec))
        return "Файлът „" + path + "“ не съществува.\nИзберете съществуваща картина.";
    if (!native.load_picture(path))
        return "Файлът „" + path + "“ не е картина, която часовникът може да прочете.\n"
               "Изберете файл с картина.";
    return std::nullopt;
}

}  // namespace rc::settings
