#pragma once
// Whether a face picture the user has just chosen can be taken. A choice is kept only when the clock
// will show it and the settings file can hold it: a refused one changes nothing, and the user is
// told why instead of finding the built-in dial after the reload.
#include <optional>
#include <string>

#include "platform/native.h"

namespace rc::settings {

// Nothing when `path` (UTF-8) can be the face; otherwise the message to show the user. The file must
// exist and be a picture this platform can read; the path must hold no line break, which would
// split the settings file's first line in two and lose both settings at the next start.
std::optional<std::string> skin_refusal(platform::Native& native, const std::string& path);

}  // namespace rc::settings
