#pragma once
#include <string>

#include "platform/picture.h"

namespace rc::sim {

// Writes the picture as a PNG file; false when it cannot.
bool write_png(const platform::Picture& picture, const std::string& path);

}  // namespace rc::sim
