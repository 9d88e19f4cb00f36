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
    // Colours are 0xAARRGGBB.
    virtual void draw_picture(const Picture& picture, int x, int y) = 0;  // at natural size
    virtual void fill_rect(const PixelRect& rect, std::uint32_t argb) = 0;
    virtual void frame_rect(const PixelRect& rect, std::uint32_t argb) = 0;  // one pixel inside
    virtual void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                              std::uint32_t border) = 0;
    virtual void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width,
                           bool dotted) = 0;
    virtual void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) = 0;
};

}  // namespace rc::platform
