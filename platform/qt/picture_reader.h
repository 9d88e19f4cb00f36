#pragma once
// Picture files through Qt's image readers: BMP, JPEG, PNG, GIF (its first frame) and whatever
// other image plug-ins are installed.
#include <optional>
#include <string>

#include "platform/picture.h"

namespace rc::platform::qt {

// Nothing for a missing, unreadable, truncated, oversized or non-picture file.
std::optional<Picture> read_picture_qt(const std::string& path);

}  // namespace rc::platform::qt
