#pragma once
// Software drawing into a Picture: antialiased shapes for the program's own artwork and for the
// virtual backend's screen, and the area-averaging scaler behind drawing a picture at another size.
#include <cstdint>

#include "platform/picture.h"
#include "platform/region.h"

namespace rc::platform {

class Raster {
public:
    explicit Raster(Picture& target) : target_(target) {}

    // Colours are 0xAARRGGBB and are blended "source over" onto the target.
    void fill_rect(const PixelRect& rect, std::uint32_t argb);
    void fill_ellipse(double cx, double cy, double rx, double ry, std::uint32_t argb);
    void stroke_ellipse(double cx, double cy, double rx, double ry, double width, std::uint32_t argb);
    // A line with round ends; dotted draws dots of `width` one dot apart along it.
    void draw_line(double x1, double y1, double x2, double y2, double width, std::uint32_t argb, bool dotted = false);
    // A radial gradient fill of an ellipse from `inner` at the centre to `outer` at the edge.
    void fill_ellipse_gradient(double cx, double cy, double rx, double ry, std::uint32_t inner, std::uint32_t outer);
    void fill_round_rect(double left, double top, double right, double bottom, double radius, std::uint32_t argb);

    // Draws the source rectangle (sx, sy, sw, sh) of `src`, in source pixels, scaled into `dest`
    // (area average when shrinking, bilinear when enlarging), blended by the source's alpha and
    // clipped to the target. Parts of the source rectangle beyond the picture are transparent.
    void draw_picture(const Picture& src, double sx, double sy, double sw, double sh, const PixelRect& dest);

    // One target pixel: `argb` over it, its alpha scaled by `coverage` (0..1).
    void plot(int x, int y, std::uint32_t argb, double coverage);

private:
    Picture& target_;
};

}  // namespace rc::platform
