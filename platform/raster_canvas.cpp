#include "platform/raster_canvas.h"

#include <algorithm>

namespace rc::platform {

template <class F>
void RasterCanvas::clipped(F&& draw) {
    const PixelRect area = intersect(clip_, {0, 0, target_.width, target_.height});
    if (area.empty()) return;
    if (area == PixelRect{0, 0, target_.width, target_.height}) {
        Raster raster(target_);
        draw(raster, 0, 0);
        return;
    }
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

void RasterCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                                std::uint32_t border) {
    clipped([&](Raster& r, int dx, int dy) {
        const double cx = (left + right) / 2 + dx, cy = (top + bottom) / 2 + dy;
        const double rx = (right - left) / 2, ry = (bottom - top) / 2;
        if (fill) r.fill_ellipse(cx, cy, rx, ry, fill);
        if (border) r.stroke_ellipse(cx, cy, rx - 0.5, ry - 0.5, 1.0, border);
    });
}

void RasterCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width,
                             bool dotted) {
    clipped([&](Raster& r, int dx, int dy) { r.draw_line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, width, argb, dotted); });
}

}  // namespace rc::platform
