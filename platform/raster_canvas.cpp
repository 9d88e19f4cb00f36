/*
 * Draws a canvas's pictures, fills and lines into a Picture, restricted to a clip rectangle.
 * Pictures, fills and dotted lines go through clipped(), which draws on the target directly when
 * the clip covers all of it, and otherwise on a scratch copy of the clipped area that is then
 * copied back. Solid lines and ellipses plot stroke coverage straight into the target, and
 * inside() limits the pixels they visit.
 */
#include "platform/raster_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/stroke.h"

namespace rc::platform {

template <class F>
void RasterCanvas::clipped(F&& draw) {
    // Empty when the clip misses the target; then nothing is drawn.
    const PixelRect area = intersect(clip_, {0, 0, target_.width, target_.height});
    if (area.empty()) return;
    if (area == PixelRect{0, 0, target_.width, target_.height}) {
        Raster raster(target_);
        draw(raster, 0, 0);
        return;
    }
    // The scratch starts as a copy of the target, so blending sees the existing pixels. draw gets
    // the offset from target to scratch: with the clip's left at 10 and top at 5, the point (12,
    // 7) lands on scratch (2, 2).
    Picture scratch(area.width(), area.height());
    for (int y = 0; y < area.height(); ++y)
        std::copy_n(&target_.at(area.left, area.top + y), area.width(), &scratch.at(0, y));
    Raster raster(scratch);
    draw(raster, -area.left, -area.top);
    for (int y = 0; y < area.height(); ++y)
        std::copy_n(&scratch.at(0, y), area.width(), &target_.at(area.left, area.top + y));
}

void RasterCanvas::draw_picture(const Picture& picture, int x, int y) {
    clipped([&](Raster& r, int dx, int dy) {
        r.draw_picture(picture, 0, 0, picture.width, picture.height,
                       {x + dx, y + dy, x + dx + picture.width, y + dy + picture.height});
    });
}

void RasterCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    clipped([&](Raster& r, int dx, int dy) {
        r.fill_rect({rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy}, argb);
    });
}

PixelRect RasterCanvas::inside() const { return intersect(clip_, {0, 0, target_.width, target_.height}); }

void RasterCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                                std::uint32_t border) {
    // Rejects empty, inverted, NaN and infinite boxes before the stroke code sees them.
    if (!(right > left) || !(bottom > top) || !std::isfinite(right - left) || !std::isfinite(bottom - top)) return;
    Raster r(target_);
    // A fill of 0 means no fill, and any nonzero border colour gives a border one pixel wide.
    stroke::ellipse(
        inside(), left, top, right, bottom, fill != 0, border ? 1.0 : 0.0,
        [&](int x, int y, double coverage) { r.plot(x, y, fill, coverage); },
        [&](int x, int y, double coverage) { r.plot(x, y, border, coverage); });
}

void RasterCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width,
                             bool dotted) {
    width = std::max(width, 1);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (dotted) {
        clipped([&](Raster& r, int dx, int dy) { r.draw_line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, width, argb, true); });
        return;
    }
    if (x1 == x2 && y1 == y2) return;  // as Windows: a line without length draws nothing
    // Odd widths shift by half a pixel, so they run through pixel centres.
    const double shift = stroke::centre_offset(width);
    Raster r(target_);
    stroke::line(inside(), x1 + shift, y1 + shift, x2 + shift, y2 + shift, width,
                 [&](int x, int y, double coverage) { r.plot(x, y, argb, coverage); });
}

}  // namespace rc::platform
