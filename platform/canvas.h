#pragma once
// What the runtime draws a window with. Each backend turns these calls into its own painting;
// coordinates are window pixels.
#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/region.h"

namespace rc::platform {

struct Font {
    std::string face = "MS Sans Serif";
    double points = 8.25;
    bool bold = true;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Device pixels per window pixel: above 1 on a high-density screen, where shapes and text are
    // drawn at the device's resolution while their coordinates stay window pixels.
    virtual double scale() const { return 1.0; }
    // A picture made for scale() (see device_picture.h), its pixels one to one on device pixels,
    // its top-left corner at window pixel (x, y).
    virtual void draw_device_picture(const Picture& picture, int x, int y) { draw_picture(picture, x, y); }
    // Colours are 0xAARRGGBB.
    virtual void draw_picture(const Picture& picture, int x, int y) = 0;  // at natural size
    virtual void fill_rect(const PixelRect& rect, std::uint32_t argb) = 0;
    // A one-pixel frame just inside the rectangle.
    void frame_rect(const PixelRect& rect, std::uint32_t argb) {
        if (rect.empty()) return;
        fill_rect({rect.left, rect.top, rect.right, rect.top + 1}, argb);
        fill_rect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, argb);
        fill_rect({rect.left, rect.top, rect.left + 1, rect.bottom}, argb);
        fill_rect({rect.right - 1, rect.top, rect.right, rect.bottom}, argb);
    }
    virtual void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                              std::uint32_t border) = 0;
    virtual void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width,
                           bool dotted) = 0;
    virtual void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) = 0;
};

}  // namespace rc::platform
