#pragma once
// Picture files read from disk for the virtual backend.
#include <optional>
#include <string>

#include "platform/picture.h"

namespace rc::platform {

// BMP, JPEG, PNG, GIF (its first frame) and TGA. Nothing for a missing, unreadable, truncated,
// oversized or non-picture file.
std::optional<Picture> read_picture_file(const std::string& path);

}  // namespace rc::platform
