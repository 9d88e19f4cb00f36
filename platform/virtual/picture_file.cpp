/*
 * Reads a picture from disk with stb_image, built for JPEG, PNG, BMP, GIF and TGA only. It checks
 * the header's size before decoding, then packs the decoded RGBA bytes into ARGB pixels.
 */
#include "platform/virtual/picture_file.h"

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rc::platform {

std::optional<Picture> read_picture_file(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps filesystem errors from throwing, so a missing path or a folder
    // gives nothing.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    const bool known = stbi_info_from_file(file, &w, &h, &channels) != 0;
    // Size is checked before decoding so an oversized image is never allocated; 1LL keeps w*h from
    // overflowing int, as 50000 by 50000 would.
    if (!known || w <= 0 || h <= 0 || 1LL * w * h > kMaxPicturePixels) {
        std::fclose(file);
        return std::nullopt;
    }
    // Four channels are requested, so every pixel is four bytes whatever the file holds.
    stbi_uc* data = stbi_load_from_file(file, &w, &h, &channels, 4);
    std::fclose(file);
    if (!data) return std::nullopt;
    Picture picture(w, h);
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        const stbi_uc* p = data + i * 4;
        // Bytes R=0x12, G=0x34, B=0x56, A=0xFF become 0xFF123456.
        picture.argb[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(data);
    return picture;
}

}  // namespace rc::platform
