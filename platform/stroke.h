#pragma once
// How much of each pixel a hand and a disc cover, as the window canvases draw them: the virtual
// backend's (raster_canvas) and the X11 surface's (qt/surface_canvas) both plot what these give, so
// that the tests' pixels and the desktop's agree. A pixel is the unit square right of and below its
// coordinates; coverage is worked out from the distance of its centre, to first order, which is
// exact for a straight edge and close enough for a disc of a few pixels.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/region.h"

namespace rc::platform::stroke {

// Where a line of `width` window pixels runs: Windows coordinates name pixels, so a line of odd
// width runs through pixel centres and one of even width along the corners between them, and an
// upright hand covers whole columns and stays crisp.
inline double centre_offset(int width) { return width % 2 == 1 ? 0.5 : 0.0; }

// The pixel rows or columns [lo, hi) whose squares meet [a, b], within [limit_lo, limit_hi).
inline void pixel_span(double a, double b, int limit_lo, int limit_hi, int& lo, int& hi) {
    lo = int(std::clamp(std::floor(a), double(limit_lo), double(limit_hi)));
    hi = int(std::clamp(std::ceil(b), double(limit_lo), double(limit_hi)));
}

// plot(x, y, coverage) for every pixel of `clip` that the segment (x1, y1)-(x2, y2), `width` wide
// with round ends, covers. A pixel is covered by the part of it within half the width of the
// segment, taken as the width less the distance of its centre, up to one pixel.
template <class Plot>
void line(const PixelRect& clip, double x1, double y1, double x2, double y2, double width, Plot&& plot) {
    const double half = width / 2.0, reach = half + 0.5;
    const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    if (!(length2 > 0)) return;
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
        for (int tx = x_lo; tx < x_hi; ++tx) {
            const double px = tx + 0.5;
            const double t = std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0);
            const double ex = px - x1 - t * dx, ey = py - y1 - t * dy;
            const double coverage = std::min(reach - std::sqrt(ex * ex + ey * ey), 1.0);
            if (coverage > 0) plot(tx, ty, coverage);
        }
    }
}

// The ellipse in the box as the Windows call draws it: with a border `border` wide (0: none) whose
// centre line runs `border` / 2 inside the box, filled inside that line; without a border, the
// whole box filled. fill(x, y, coverage) and edge(x, y, coverage) for the pixels of `clip`, each
// pixel's fill before its border.
template <class Fill, class Edge>
void ellipse(const PixelRect& clip, double left, double top, double right, double bottom, bool filled, double border,
             Fill&& fill, Edge&& edge) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double inset = border > 0 ? border / 2 : 0.0;
    const double rx = (right - left) / 2 - inset, ry = (bottom - top) / 2 - inset;
    if (!(rx > 0) || !(ry > 0)) return;
    int x0, x1, y0, y1;
    pixel_span(left - 1, right + 1, clip.left, clip.right, x0, x1);
    pixel_span(top - 1, bottom + 1, clip.top, clip.bottom, y0, y1);
    for (int ty = y0; ty < y1; ++ty) {
        const double ny = (ty + 0.5 - cy) / ry;
        for (int tx = x0; tx < x1; ++tx) {
            // Distance to the outline: the normalised radius less one over its gradient.
            const double nx = (tx + 0.5 - cx) / rx;
            const double g = std::sqrt(nx * nx + ny * ny);
            const double grad = std::sqrt(nx * nx / (rx * rx) + ny * ny / (ry * ry));
            const double d = grad > 1e-12 ? (g - 1.0) * g / grad : -std::min(rx, ry);
            if (filled && d < 0.5) fill(tx, ty, std::min(0.5 - d, 1.0));
            // The part of the pixel within the border's band.
            const double on_border = std::min(border / 2 + 0.5 - std::abs(d), std::min(border, 1.0));
            if (border > 0 && on_border > 0) edge(tx, ty, on_border);
        }
    }
}

}  // namespace rc::platform::stroke
