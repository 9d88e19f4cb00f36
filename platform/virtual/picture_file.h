#pragma once
// Picture files read from disk for the virtual backend.
#include <optional>
#include <string>

#include "platform/picture.h"

namespace rc::platform {

// Pictures with more pixels than this are refused rather than decoded: a face picture is shown at
// most screen-sized, and decoding a giant one would only exhaust memory.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// BMP, JPEG, PNG, GIF (its first frame) and TGA. Nothing for a missing, unreadable, truncated,
// oversized or non-picture file.
std::optional<Picture> read_picture_file(const std::string& path);

}  // namespace rc::platform
