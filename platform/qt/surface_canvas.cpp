/*
 * Draws into an RGB32 image, only inside a list of device-pixel areas, scaling window pixels by
 * the density k_. The constructor clips the areas to the image and keeps their bounds and two
 * regions for Qt's painter. Pictures, rectangles, ellipses and solid lines are scaled to device
 * pixels and dropped if they miss the bounds. The survivors run through a *_in helper once per
 * area, writing through row() and blend. Text and dotted lines go to a QtCanvas over a QPainter
 * that is begun on first use and kept for the canvas's life.
 */
#include "platform/qt/surface_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/raster.h"
#include "platform/stroke.h"

namespace rc::platform::qt {

namespace {

// Source over an opaque pixel with `alpha` 0..255; the result stays opaque, as an RGB32 image keeps it.
void blend(std::uint32_t& px, std::uint32_t rgb, std::uint32_t alpha) {
    // Full alpha overwrites the pixel and zero leaves it, sparing the arithmetic for the common
    // cases.
    if (alpha >= 255) {
        px = 0xFF000000u | rgb;
        return;
    }
    if (alpha == 0) return;
    const std::uint32_t keep = 255 - alpha;
    const auto mix = [&](int shift) {
        const std::uint32_t s = (rgb >> shift) & 0xFFu, d = (px >> shift) & 0xFFu;
        // The +127 rounds to nearest: s=255, d=0, alpha=128 gives (32640+127)/255 = 128.
        return ((s * alpha + d * keep + 127) / 255) << shift;
    };
    px = 0xFF000000u | mix(16) | mix(8) | mix(0);
}

// `argb`'s alpha scaled by a coverage of 0..1.
std::uint32_t covered_alpha(std::uint32_t argb, double coverage) {
    // For example, alpha 255 at coverage 0.3 gives 76.5+0.5, which truncates to 77; coverage
    // outside 0..1 is clamped first.
    return std::uint32_t(double(argb >> 24) * std::clamp(coverage, 0.0, 1.0) + 0.5);
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(QImage& image, const std::vector<PixelRect>& areas, double density)
    : image_(image),
      bits_(reinterpret_cast<std::uint32_t*>(image.bits())),
      stride_(image.bytesPerLine() / 4),
      k_(density > 0 && std::isfinite(density) ? density : 1.0) {
    const PixelRect whole{0, 0, image.width(), image.height()};
    for (const PixelRect& area : areas) {
        const PixelRect inside = intersect(area, whole);
        if (inside.empty()) continue;
        // The first kept area starts the bounds, so the default PixelRect is never united in.
        bounds_ = areas_.empty() ? inside : unite(bounds_, inside);
        areas_.push_back(inside);
        clip_region_ += QRect(inside.left, inside.top, inside.width(), inside.height());
        // Rounded outward to whole window pixels: at k=1.5 a device span 3..10 becomes window
        // 2..7.
        const int l = int(std::floor(inside.left / k_)), t = int(std::floor(inside.top / k_));
        window_region_ += QRect(l, t, int(std::ceil(inside.right / k_)) - l, int(std::ceil(inside.bottom / k_)) - t);
    }
}

// Clamped before rounding so that huge or infinite coordinates cannot overflow the int.
int SurfaceCanvas::device(double v) const { return int(std::lround(std::clamp(v * k_, -1e7, 1e7))); }

QtCanvas& SurfaceCanvas::painter_canvas() {
    if (!painter_canvas_) {
        painter_.emplace(&image_);
        // The clip in device pixels, set before the scale, so that nothing lands outside the areas.
        painter_->setClipRegion(clip_region_);
        painter_->scale(k_, k_);
        // The QtCanvas gets the window-pixel region, as the painter is scaled by then.
        painter_canvas_.emplace(*painter_, window_region_);
    }
    return *painter_canvas_;
}


// Each call is drawn area by area; one that lies wholly outside the areas' bounds is skipped at once.

void SurfaceCanvas::draw_picture(const Picture& picture, int x, int y) {
    // At density 1 window and device pixels coincide, so the picture is used as given.
    if (k_ == 1.0) {
        draw_device_picture(picture, x, y);
        return;
    }
    // The runtime gives a dense canvas its pictures made for the density; any other is made here.
    if (!picture.empty()) draw_device_picture(picture_at_scale(picture, k_), x, y);
}

void SurfaceCanvas::draw_device_picture(const Picture& picture, int x, int y) {
    // A picture with fewer pixels than width × height is skipped, so that row reads stay inside
    // argb.
    if (picture.empty() || picture.argb.size() < std::size_t(picture.width) * std::size_t(picture.height)) return;
    const int dx = device(x), dy = device(y);
    // Only the origin is scaled; the picture keeps its own size in device pixels.
    if (intersect(bounds_, {dx, dy, dx + picture.width, dy + picture.height}).empty()) return;
    for (const PixelRect& clip : areas_) picture_in(clip, picture, dx, dy);
}

void SurfaceCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    // Each edge is rounded on its own, so that rectangles sharing an edge still meet.
    const PixelRect on_device{device(rect.left), device(rect.top), device(rect.right), device(rect.bottom)};
    if (intersect(bounds_, on_device).empty()) return;
    for (const PixelRect& clip : areas_) rect_in(clip, on_device, argb);
}

void SurfaceCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                                 std::uint32_t border) {
    left *= k_, top *= k_, right *= k_, bottom *= k_;
    // The negated comparisons also reject NaN, and the finite checks reject infinite extents.
    if (!(right > left) || !(bottom > top) || !std::isfinite(right - left) || !std::isfinite(bottom - top)) return;
    // The one-pixel margin keeps antialiased edge pixels just outside the ellipse.
    if (right + 1 <= bounds_.left || left - 1 >= bounds_.right || bottom + 1 <= bounds_.top || top - 1 >= bounds_.bottom)
        return;
    for (const PixelRect& clip : areas_) ellipse_in(clip, left, top, right, bottom, fill, border);
}

void SurfaceCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) {
    width = std::max(width, 1);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (dotted) {
        // Qt's painter takes window pixels; it is tested against the device areas in its own terms.
        const double reach = width / 2.0 + 1;
        if (std::max(x1, x2) + reach <= bounds_.left / k_ || std::min(x1, x2) - reach >= bounds_.right / k_ ||
            std::max(y1, y2) + reach <= bounds_.top / k_ || std::min(y1, y2) - reach >= bounds_.bottom / k_)
            return;
        painter_canvas().draw_line(x1, y1, x2, y2, argb, width, dotted);
        return;
    }
    if (x1 == x2 && y1 == y2) return;  // as Windows and Qt: a line without length draws nothing
    // Where the line runs is settled in window pixels, then it is taken to the device's.
    const double shift = stroke::centre_offset(width);
    // The offset is added in window pixels, then the ends and the width are scaled together.
    x1 = (x1 + shift) * k_, y1 = (y1 + shift) * k_, x2 = (x2 + shift) * k_, y2 = (y2 + shift) * k_;
    const double wide = width * k_;
    // Half the width plus one pixel reaches the outermost antialiased pixel.
    const double reach = wide / 2.0 + 1;
    if (std::max(x1, x2) + reach <= bounds_.left || std::min(x1, x2) - reach >= bounds_.right ||
        std::max(y1, y2) + reach <= bounds_.top || std::min(y1, y2) - reach >= bounds_.bottom)
        return;
    for (const PixelRect& clip : areas_) line_in(clip, x1, y1, x2, y2, argb, wide);
}

void SurfaceCanvas::draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) {
    if (box.empty() || utf8.empty() ||
        intersect({device(box.left), device(box.top), device(box.right), device(box.bottom)}, bounds_).empty())
        return;
    painter_canvas().draw_text(box, utf8, font, argb);
}

void SurfaceCanvas::picture_in(const PixelRect& clip, const Picture& picture, int x, int y) {
    const PixelRect area = intersect(clip, {x, y, x + picture.width, y + picture.height});
    if (area.empty()) return;
    for (int ty = area.top; ty < area.bottom; ++ty) {
        // The source starts at the area's row and column within the picture.
        const std::uint32_t* from = &picture.argb[std::size_t(ty - y) * std::size_t(picture.width) + std::size_t(area.left - x)];
        std::uint32_t* to = row(ty) + area.left;
        // Opaque pictures copy whole rows; the others blend per pixel by their own alpha.
        if (picture.opaque) {
            std::memcpy(to, from, std::size_t(area.width()) * 4);
            continue;
        }
        for (int i = 0; i < area.width(); ++i) blend(to[i], from[i] & 0xFFFFFFu, from[i] >> 24);
    }
}

void SurfaceCanvas::rect_in(const PixelRect& clip, const PixelRect& rect, std::uint32_t argb) {
    const PixelRect area = intersect(clip, rect);
    if (area.empty()) return;
    for (int ty = area.top; ty < area.bottom; ++ty) {
        std::uint32_t* to = row(ty);
        for (int tx = area.left; tx < area.right; ++tx) blend(to[tx], argb & 0xFFFFFFu, argb >> 24);
    }
}

void SurfaceCanvas::ellipse_in(const PixelRect& clip, double left, double top, double right, double bottom,
                               std::uint32_t fill, std::uint32_t border) {
    // The border is one window pixel wide.
    stroke::ellipse(
        clip, left, top, right, bottom, fill != 0, border ? k_ : 0.0,
        [&](int x, int y, double coverage) { blend(row(y)[x], fill & 0xFFFFFFu, covered_alpha(fill, coverage)); },
        [&](int x, int y, double coverage) { blend(row(y)[x], border & 0xFFFFFFu, covered_alpha(border, coverage)); });
}

void SurfaceCanvas::line_in(const PixelRect& clip, double x1, double y1, double x2, double y2, std::uint32_t argb,
                            double width) {
    // Coverage from the stroker scales the colour's alpha before blending into the row.
    stroke::line(clip, x1, y1, x2, y2, width,
                 [&](int x, int y, double coverage) { blend(row(y)[x], argb & 0xFFFFFFu, covered_alpha(argb, coverage)); });
}

}  // namespace rc::platform::qt
