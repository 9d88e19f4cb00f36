#pragma once
// A decoded picture: straight (non-premultiplied) 0xAARRGGBB pixels, row by row.
#include <cstdint>
#include <functional>
#include <vector>

namespace rc::platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    // Every pixel is known to be opaque (a window's background): a backend may then draw it
    // without blending or converting it.
    bool opaque = false;
    // For a picture the program draws itself: the same picture drawn `scale` times larger, for a
    // screen with more device pixels per window pixel. Empty for a picture read from a file, which
    // can only be resampled.
    std::function<Picture(double scale)> redraw;

    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0) : width(w), height(h), argb(std::size_t(w) * std::size_t(h), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& at(int x, int y) { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint32_t at(int x, int y) const { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// A face is shown at most screen-sized: a picture with more pixels than this is refused rather
// than decoded, which would only exhaust memory.
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// Colours of the window layouts are 0x00BBGGRR; pictures hold 0xAARRGGBB.
constexpr std::uint32_t kButtonFaceColour = 0x8000000Fu;
constexpr std::uint32_t argb_from_bgr(std::uint32_t bgr) {
    if (bgr == kButtonFaceColour) bgr = 0x00F0F0F0u;  // the system's button face
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

}  // namespace rc::platform
