#include "platform/qt/surface_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rc::platform {

namespace {

// Source over an opaque pixel with `alpha` 0..255; the result stays opaque, as an RGB32 image keeps it.
void blend(std::uint32_t& px, std::uint32_t rgb, std::uint32_t alpha) {
    if (alpha >= 255) {
        px = 0xFF000000u | rgb;
        return;
    }
    if (alpha == 0) return;
    const std::uint32_t keep = 255 - alpha;
    const auto mix = [&](int shift) {
        const std::uint32_t s = (rgb >> shift) & 0xFFu, d = (px >> shift) & 0xFFu;
        return ((s * alpha + d * keep + 127) / 255) << shift;
    };
    px = 0xFF000000u | mix(16) | mix(8) | mix(0);
}

// `argb`'s alpha scaled by a coverage of 0..1.
std::uint32_t covered_alpha(std::uint32_t argb, double coverage) {
    return std::uint32_t(double(argb >> 24) * std::clamp(coverage, 0.0, 1.0) + 0.5);
}

// The pixel rows or columns [lo, hi) whose squares meet [a, b], within [limit_lo, limit_hi).
void pixel_span(double a, double b, int limit_lo, int limit_hi, int& lo, int& hi) {
    lo = int(std::clamp(std::floor(a), double(limit_lo), double(limit_hi)));
    hi = int(std::clamp(std::ceil(b), double(limit_lo), double(limit_hi)));
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(QImage& image, const std::vector<PixelRect>& areas)
    : image_(image),
      bits_(reinterpret_cast<std::uint32_t*>(image.bits())),
      stride_(image.bytesPerLine() / 4) {
    const PixelRect whole{0, 0, image.width(), image.height()};
    for (const PixelRect& area : areas) {
        const PixelRect inside = intersect(area, whole);
        if (inside.empty()) continue;
        bounds_ = areas_.empty() ? inside : unite(bounds_, inside);
        areas_.push_back(inside);
        clip_region_ += QRect(inside.left, inside.top, inside.width(), inside.height());
    }
}

QtCanvas& SurfaceCanvas::painter_canvas() {
    if (!painter_canvas_) {
        painter_.emplace(&image_);
        painter_->setClipRegion(clip_region_);
        painter_canvas_.emplace(*painter_, clip_region_);
    }
    return *painter_canvas_;
}

// Each call is drawn area by area; one that lies wholly outside the areas' bounds is skipped at once.

void SurfaceCanvas::draw_picture(const Picture& picture, int x, int y) {
    if (picture.empty() || picture.argb.size() < std::size_t(picture.width) * std::size_t(picture.height)) return;
    if (intersect(bounds_, {x, y, x + picture.width, y + picture.height}).empty()) return;
    for (const PixelRect& clip : areas_) picture_in(clip, picture, x, y);
}

void SurfaceCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    if (intersect(bounds_, rect).empty()) return;
    for (const PixelRect& clip : areas_) rect_in(clip, rect, argb);
}

void SurfaceCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                                 std::uint32_t border) {
    if (!(right > left) || !(bottom > top) || !std::isfinite(right - left) || !std::isfinite(bottom - top)) return;
    if (right + 1 <= bounds_.left || left - 1 >= bounds_.right || bottom + 1 <= bounds_.top || top - 1 >= bounds_.bottom)
        return;
    for (const PixelRect& clip : areas_) ellipse_in(clip, left, top, right, bottom, fill, border);
}

void SurfaceCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) {
    width = std::max(width, 1);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double reach = width / 2.0 + 1;
    if (std::max(x1, x2) + reach <= bounds_.left || std::min(x1, x2) - reach >= bounds_.right ||
        std::max(y1, y2) + reach <= bounds_.top || std::min(y1, y2) - reach >= bounds_.bottom)
        return;
    if (dotted) {
        painter_canvas().draw_line(x1, y1, x2, y2, argb, width, dotted);
        return;
    }
    if (x1 == x2 && y1 == y2) return;  // as Windows and Qt: a line without length draws nothing
    for (const PixelRect& clip : areas_) line_in(clip, x1, y1, x2, y2, argb, width);
}

void SurfaceCanvas::draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) {
    if (box.empty() || utf8.empty() || intersect(box, bounds_).empty()) return;
    painter_canvas().draw_text(box, utf8, font, argb);
}

void SurfaceCanvas::picture_in(const PixelRect& clip, const Picture& picture, int x, int y) {
    const PixelRect area = intersect(clip, {x, y, x + picture.width, y + picture.height});
    if (area.empty()) return;
    for (int ty = area.top; ty < area.bottom; ++ty) {
        const std::uint32_t* from = &picture.argb[std::size_t(ty - y) * std::size_t(picture.width) + std::size_t(area.left - x)];
        std::uint32_t* to = row(ty) + area.left;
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
    // As the Windows call draws it: a border one pixel wide whose centre line runs through the
    // outermost pixel centres, filled inside that line; without a border, the whole box filled.
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double inset = border ? 0.5 : 0.0;
    const double rx = (right - left) / 2 - inset, ry = (bottom - top) / 2 - inset;
    if (!(rx > 0) || !(ry > 0)) return;
    int x0, x1, y0, y1;
    pixel_span(left - 1, right + 1, clip.left, clip.right, x0, x1);
    pixel_span(top - 1, bottom + 1, clip.top, clip.bottom, y0, y1);
    for (int ty = y0; ty < y1; ++ty) {
        std::uint32_t* to = row(ty);
        const double ny = (ty + 0.5 - cy) / ry;
        for (int tx = x0; tx < x1; ++tx) {
            // Distance to the outline, to first order: the normalised radius less one over its gradient.
            const double nx = (tx + 0.5 - cx) / rx;
            const double g = std::sqrt(nx * nx + ny * ny);
            const double grad = std::sqrt(nx * nx / (rx * rx) + ny * ny / (ry * ry));
            const double d = grad > 1e-12 ? (g - 1.0) * g / grad : -std::min(rx, ry);
            if (fill && d < 0.5) blend(to[tx], fill & 0xFFFFFFu, covered_alpha(fill, 0.5 - d));
            if (border && std::abs(d) < 1.0) blend(to[tx], border & 0xFFFFFFu, covered_alpha(border, 1.0 - std::abs(d)));
        }
    }
}

void SurfaceCanvas::line_in(const PixelRect& clip, double x1, double y1, double x2, double y2, std::uint32_t argb,
                            int width) {
    // Windows coordinates name pixels; here a pixel is the unit square right of and below its
    // coordinates. A line of odd width runs through pixel centres and one of even width along the
    // corners between them, so that an upright hand covers whole columns and stays crisp.
    const double shift = width % 2 == 1 ? 0.5 : 0.0;
    x1 += shift, y1 += shift, x2 += shift, y2 += shift;
    // A pixel is covered by the part of it within half the width of the segment, which round ends
    // close; that part is taken as the width less the distance of its centre, up to one pixel.
    const double half = width / 2.0, reach = half + 0.5;
    const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    int y_lo, y_hi;
    pixel_span(std::min(y1, y2) - reach, std::max(y1, y2) + reach, clip.top, clip.bottom, y_lo, y_hi);
    for (int ty = y_lo; ty < y_hi; ++ty) {
        const double py = ty + 0.5;
        // The part of the segment within `reach` of this row's centre line, and so the columns to visit.
        double t0 = 0, t1 = 1;
        if (dy != 0) {
            t0 = (py - reach - y1) / dy;
            t1 = (py + reach - y1) / dy;
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1) continue;
        } else if (std::abs(py - y1) > reach) {
            continue;
        }
        const double xa = x1 + dx * t0, xb = x1 + dx * t1;
        int x_lo, x_hi;
        pixel_span(std::min(xa, xb) - reach, std::max(xa, xb) + reach, clip.left, clip.right, x_lo, x_hi);
        std::uint32_t* to = row(ty);
        for (int tx = x_lo; tx < x_hi; ++tx) {
            const double px = tx + 0.5;
            const double t = std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0);
            const double ex = px - x1 - t * dx, ey = py - y1 - t * dy;
            const double coverage = reach - std::sqrt(ex * ex + ey * ey);
            if (coverage > 0) blend(to[tx], argb & 0xFFFFFFu, covered_alpha(argb, coverage));
        }
    }
}

}  // namespace rc::platform
