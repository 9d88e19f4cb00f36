/*
 * Turns a Picture's packed ARGB pixels into RGBA bytes in the same row order and saves them as a
 * PNG through stb_image_write. Returns false for an empty picture or a failed write.
 */
#include "tools/clocksim/snapshot.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rc::sim {

bool write_png(const platform::Picture& picture, const std::string& path) {
    if (picture.empty()) return false;
    std::vector<unsigned char> rgba(picture.argb.size() * 4);
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        const std::uint32_t p = picture.argb[i];
        // Bits 16–23, 8–15 and 0–7 go to R, G and B, and the top byte goes to alpha.
        rgba[i * 4 + 0] = (p >> 16) & 0xFF;
        rgba[i * 4 + 1] = (p >> 8) & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = (p >> 24) & 0xFF;
    }
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, rgba.data(), picture.width * 4) != 0;
}

}  // namespace rc::sim
