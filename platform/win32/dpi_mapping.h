#pragma once
// Window pixels (the program's unit, a pixel of a 96 dpi screen) and device pixels (the screen's own)
// in the Windows backend: the one rounding rule every module of the backend uses between them.
//
// A coordinate goes to the nearest device pixel (platform::device_pixels, as the region's pieces and
// the pictures do), and a length is rounded on its own: a window's device size is its size rounded
// once, never the difference of its two rounded edges, which at 125 % would make the 15 px knob 19
// or 18 device pixels wide depending on where it stands. Repaints reach outward instead, as drawing
// between two device pixels touches both.
//
// Plain arithmetic without the Windows headers, so that it can be tested alone.
#include <cmath>

#include "platform/device_picture.h"
#include "platform/region.h"

namespace rc::platform::win32 {

// The window pixel that holds a device pixel of the same window: the last one whose rounded left edge
// is not right of it, so that a pointer hits what is drawn under it.
inline int window_pixel_at(int device, double scale) {
    int p = int(std::floor(device / scale));
    while (device_pixels(p + 1, scale) <= device) ++p;
    while (device_pixels(p, scale) > device) --p;
    return p;
}

// The device pixels that drawing inside a window rectangle may touch.
inline PixelRect device_reach(const PixelRect& window, double scale) {
    return {int(std::floor(window.left * scale)), int(std::floor(window.top * scale)),
            int(std::ceil(window.right * scale)), int(std::ceil(window.bottom * scale))};
}

// The window pixels whose drawing may touch a device rectangle: what to draw again to fill it.
inline PixelRect window_reach(const PixelRect& device, double scale) {
    return {int(std::floor(device.left / scale)), int(std::floor(device.top / scale)),
            int(std::ceil(device.right / scale)), int(std::ceil(device.bottom / scale))};
}

// Where the program's screen coordinates are on the device's screen: scaled, then shifted by whole
// device pixels. The shift is zero until the density changes under the running program; the program
// keeps its windows' coordinates then, so the shift is what keeps its windows where they were.
struct DpiMapping {
    double scale = 1.0;  // device pixels per window pixel
    PixelPoint shift{};  // device pixels

    PixelPoint to_device(PixelPoint p) const {
        return {device_pixels(p.x, scale) + shift.x, device_pixels(p.y, scale) + shift.y};
    }
    PixelPoint to_program(PixelPoint device) const {
        return {window_pixel_at(device.x - shift.x, scale), window_pixel_at(device.y - shift.y, scale)};
    }
    // A window on the screen: its origin rounded, its size rounded on its own.
    PixelRect window_on_screen(const PixelRect& window) const {
        const PixelPoint origin = to_device({window.left, window.top});
        return {origin.x, origin.y, origin.x + device_pixels(window.width(), scale),
                origin.y + device_pixels(window.height(), scale)};
    }
    // The device screen in the program's coordinates: every window pixel it shows a part of.
    PixelRect screen_in_program(const PixelRect& device) const {
        const PixelPoint first = to_program({device.left, device.top});
        const PixelPoint last = to_program({device.right - 1, device.bottom - 1});
        return {first.x, first.y, last.x + 1, last.y + 1};
    }
    // At a new density: the window `anchor` (program coordinates) keeps its origin on the screen at
    // `origin` (device pixels), and the others keep their places around it, at the new scale.
    DpiMapping rescaled(double new_scale, const PixelRect& anchor, PixelPoint origin) const {
        return {new_scale,
                {origin.x - device_pixels(anchor.left, new_scale), origin.y - device_pixels(anchor.top, new_scale)}};
    }
};

}  // namespace rc::platform::win32
