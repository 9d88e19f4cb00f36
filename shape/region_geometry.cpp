#include "shape/region_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

#include "common/units.h"

namespace rc::shape {

using platform::PieceKind;
using platform::PixelMask;
using platform::RegionPiece;

namespace {

// ---- Pieces from controls -------------------------------------------------------------------

// Every coordinate is worked out in real arithmetic and rounded only here, at the end.
int coord(double v) { return round_to_int32(v); }

RegionPiece box_piece(PieceKind kind, double l, double t, double r, double b, double corner = 0) {
    RegionPiece p;
    p.kind = kind;
    p.left = coord(l);
    p.top = coord(t);
    p.right = coord(r);
    p.bottom = coord(b);
    if (kind == PieceKind::RoundRectangle) p.corner_width = p.corner_height = coord(corner);
    return p;
}

// A band about two pixels across along the line, whatever width the line is drawn with.
RegionPiece line_piece(const ControlOutline& c) {
    const double dx = c.x1 - c.x2;
    const double dy = c.y1 - c.y2;
    // The slope is taken by division, so that a ratio that rounds to exactly 1 counts as 45 degrees,
    // not steep; a vertical or zero-length line is steep.
    const bool steep = dx == 0 || std::abs(dy / dx) > 1;
    const double sx = steep ? 1 : 0;
    const double sy = steep ? 0 : 1;
    RegionPiece p;
    p.kind = PieceKind::Quadrilateral;
    p.points[0] = {coord(c.x1 - sx), coord(c.y1 - sy)};
    p.points[1] = {coord(c.x2 - sx), coord(c.y2 - sy)};
    p.points[2] = {coord(c.x2 + sx), coord(c.y2 + sy)};
    p.points[3] = {coord(c.x1 + sx), coord(c.y1 + sy)};
    return p;
}

struct ShapePieces {
    RegionPiece outer;
    RegionPiece inner;  // one pixel in from the outer piece: outer xor inner is the outline
};

// Nothing for a shape number outside 0..5: there is no outline to give it.
std::optional<ShapePieces> shape_pieces(const ControlOutline& c) {
    const double l = c.left, t = c.top, w = c.width, h = c.height;
    // The square kinds centre a square of the shorter side in the box.
    const double s = std::min(w, h);
    const double x = l + (w - s) / 2;
    const double y = t + (h - s) / 2;
    const double corner = s / 4;
    using K = PieceKind;
    switch (c.shape) {
        case 0: return ShapePieces{box_piece(K::Rectangle, l, t, l + w, t + h),
                                   box_piece(K::Rectangle, l + 1, t + 1, l + w - 1, t + h - 1)};
        case 1: return ShapePieces{box_piece(K::Rectangle, x, y, x + s, y + s),
                                   box_piece(K::Rectangle, x + 1, y + 1, x + s - 1, y + s - 1)};
        case 2: return ShapePieces{box_piece(K::Ellipse, l, t, l + w + 0.5, t + h + 0.5),
                                   box_piece(K::Ellipse, l + 1, t + 1, l + w - 0.5, t + h - 0.5)};
        case 3: return ShapePieces{box_piece(K::Ellipse, x, y, x + s + 0.5, y + s + 0.5),
                                   box_piece(K::Ellipse, x + 1, y + 1, x + s - 0.5, y + s - 0.5)};
        case 4: return ShapePieces{box_piece(K::RoundRectangle, l, t, l + w + 1, t + h + 1, corner),
                                   box_piece(K::RoundRectangle, l + 1, t + 1, l + w, t + h, corner)};
        case 5: return ShapePieces{box_piece(K::RoundRectangle, x, y, x + s + 1, y + s + 1, corner),
                                   box_piece(K::RoundRectangle, x + 1, y + 1, x + s, y + s, corner)};
        default: return std::nullopt;
    }
}

// ---- Exact arithmetic for coverage tests ----------------------------------------------------

// Piece coordinates are 32-bit, so the products in the coverage tests need up to about 66 bits.
// They are compared exactly, since pixel centres do fall exactly on a line's band edge and must
// fall the same way for every backend, with a portable 64 x 64 -> 128 bit product rather than a
// compiler's 128-bit extension.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend auto operator<=>(const Wide&, const Wide&) = default;
};

Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t mask = 0xFFFFFFFFu;
    const std::uint64_t ll = (a & mask) * (b & mask);
    const std::uint64_t lh = (a & mask) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & mask);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t mid = (ll >> 32) + (lh & mask) + (hl & mask);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & mask)};
}

using i64 = std::int64_t;

std::uint64_t magnitude(i64 v) { return v < 0 ? 0 - std::uint64_t(v) : std::uint64_t(v); }

// a * b >= c * d, exactly.
bool product_at_least(i64 a, i64 b, i64 c, i64 d) {
    const bool neg_ab = (a < 0) != (b < 0) && a != 0 && b != 0;
    const bool neg_cd = (c < 0) != (d < 0) && c != 0 && d != 0;
    if (neg_ab != neg_cd) return neg_cd;
    const Wide ab = multiply(magnitude(a), magnitude(b));
    const Wide cd = multiply(magnitude(c), magnitude(d));
    return neg_ab ? ab <= cd : ab >= cd;
}

i64 floor_half(i64 v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// ---- Rasterising pieces into row spans ------------------------------------------------------
// All of it works in 64 bits on clipped rows, so the work follows the window's size and not how
// far away or how large a piece is.

struct Range {
    i64 begin;
    i64 end;
};

// The pixels of row y (which must lie in [t, b)) whose centres are inside the ellipse inscribed in
// the non-empty box [l, r) x [t, b). In doubled coordinates the centres are integers: a centre at
// offsets X, Y from the ellipse's centre is inside when X^2 H^2 < W^2 (H^2 - Y^2), W and H the
// box's size.
Range ellipse_row(i64 l, i64 t, i64 r, i64 b, i64 y) {
    const std::uint64_t w = std::uint64_t(r - l);
    const std::uint64_t h = std::uint64_t(b - t);
    const std::uint64_t ay = magnitude(2 * y + 1 - t - b);  // < h
    const Wide limit = multiply(w * w, h * h - ay * ay);
    const auto inside = [&](i64 x) {
        const std::uint64_t axh = magnitude(2 * x + 1 - l - r) * h;  // |X| < w, so no overflow
        return multiply(axh, axh) < limit;
    };
    // The row is symmetric about the centre (x mirrors to l + r - 1 - x): find where its right half
    // ends and mirror that.
    i64 lo = floor_half(l + r);
    i64 hi = r;
    while (lo < hi) {
        const i64 mid = lo + (hi - lo) / 2;
        if (inside(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return {l + r - lo, lo};
}

// The first pixel of row y, searched in [0, width], whose centre is on or to the right of the edge
// from a to b (a.y <= y < b.y); width when there is none in the window.
i64 first_right_of_edge(const platform::PixelPoint& a, const platform::PixelPoint& b, i64 y, i64 width) {
    const i64 dx = i64(b.x) - a.x;
    const i64 dy = i64(b.y) - a.y;
    const i64 u = 2 * y + 1 - 2 * i64(a.y);
    i64 lo = 0;
    i64 hi = width;
    while (lo < hi) {
        const i64 mid = lo + (hi - lo) / 2;
        if (product_at_least(dy, 2 * mid + 1 - 2 * i64(a.x), dx, u))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Calls emit(y, x0, x1) with the disjoint spans that cover the piece, row by row, for the rows of
// the window only; spans may still reach past its sides.
template <class Emit>
void rasterise(const RegionPiece& p, int width, int height, Emit&& emit) {
    const i64 l = p.left, t = p.top, r = p.right, b = p.bottom;
    const auto rows = [&](i64 top, i64 bottom, auto&& row) {
        for (i64 y = std::max<i64>(top, 0); y < std::min<i64>(bottom, height); ++y) row(y);
    };
    switch (p.kind) {
        case PieceKind::Rectangle:
            if (l < r) rows(t, b, [&](i64 y) { emit(y, l, r); });
            return;
        case PieceKind::Ellipse:
            if (l < r && t < b)
                rows(t, b, [&](i64 y) {
                    const Range span = ellipse_row(l, t, r, b, y);
                    emit(y, span.begin, span.end);
                });
            return;
        case PieceKind::RoundRectangle: {
            if (l >= r || t >= b) return;
            const i64 cw = std::clamp<i64>(p.corner_width, 0, r - l);
            const i64 ch = std::clamp<i64>(p.corner_height, 0, b - t);
            rows(t, b, [&](i64 y) {
                // Rows level with a corner ellipse's upper or lower half are cut by it; the row is
                // symmetric, so its left end decides both.
                i64 left = l;
                const bool top_band = 2 * y + 1 < 2 * t + ch;
                const bool bottom_band = 2 * y + 1 > 2 * b - ch;
                if (cw > 0 && (top_band || bottom_band)) {
                    const i64 ct = top_band ? t : b - ch;
                    const Range corner = ellipse_row(l, ct, l + cw, ct + ch, y);
                    left = corner.begin < corner.end ? corner.begin : l + cw / 2;
                }
                emit(y, left, l + r - left);
            });
            return;
        }
        case PieceKind::Quadrilateral: {
            const auto& pts = p.points;
            const auto [min_y, max_y] = std::minmax({pts[0].y, pts[1].y, pts[2].y, pts[3].y});
            rows(min_y, max_y, [&](i64 y) {
                // Alternate rule: inside between the 1st and 2nd crossing, the 3rd and 4th.
                // Pixel centres sit at half rows and vertices on whole ones, so no vertex is
                // ever met exactly and the crossings always pair up.
                std::array<i64, 4> crossings{};
                std::size_t n = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    auto a = pts[i];
                    auto c = pts[(i + 1) % 4];
                    if (a.y == c.y) continue;
                    if (a.y > c.y) std::swap(a, c);
                    if (y >= a.y && y < c.y) crossings[n++] = first_right_of_edge(a, c, y, width);
                }
                // At most four: a plain insertion sort (std::sort trips a false bounds warning here).
                for (std::size_t k = 1; k < n; ++k)
                    for (std::size_t j = k; j > 0 && crossings[j - 1] > crossings[j]; --j)
                        std::swap(crossings[j - 1], crossings[j]);
                for (std::size_t k = 0; k + 1 < n; k += 2) emit(y, crossings[k], crossings[k + 1]);
            });
            return;
        }
    }
}

// Adds the piece to the mask by exclusive or.
void toggle_piece(PixelMask& mask, const RegionPiece& piece) {
    const i64 w = mask.width();
    rasterise(piece, mask.width(), mask.height(), [&](i64 y, i64 x0, i64 x1) {
        mask.toggle(int(y), int(std::clamp<i64>(x0, 0, w)), int(std::clamp<i64>(x1, 0, w)));
    });
}

}  // namespace

std::vector<RegionPiece> dense_pieces(const std::vector<RegionPiece>& pieces, double density) {
    std::vector<RegionPiece> out = pieces;
    const auto grow = [density](int& v) { v = coord(v * density); };
    for (RegionPiece& p : out) {
        for (int* v : {&p.left, &p.top, &p.right, &p.bottom, &p.corner_width, &p.corner_height}) grow(*v);
        for (platform::PixelPoint& point : p.points) {
            grow(point.x);
            grow(point.y);
        }
    }
    return out;
}

std::vector<RegionPiece> outline_pieces(const std::vector<ControlOutline>& controls) {
    std::vector<RegionPiece> pieces;
    for (const ControlOutline& c : controls) {
        // Only a line is combined without a width; a width of exactly 0 is how timers, menu
        // items and collapsed controls stay out of the outline.
        const bool has_width = c.width != 0;
        switch (c.kind) {
            case ControlOutline::Kind::None:
                break;
            case ControlOutline::Kind::Line:
                pieces.push_back(line_piece(c));
                break;
            case ControlOutline::Kind::Box:
                if (has_width) pieces.push_back(box_piece(PieceKind::Rectangle, c.left, c.top, c.left + c.width, c.top + c.height));
                break;
            case ControlOutline::Kind::Shape:
                if (const auto shape = shape_pieces(c)) {
                    // A transparent shape's outer piece goes in before the width test, whatever
                    // the width; its inner piece then takes the place of the control's own piece,
                    // leaving a ring one pixel wide.
                    const bool transparent = c.back_style == 0;
                    if (transparent) pieces.push_back(shape->outer);
                    if (has_width) pieces.push_back(transparent ? shape->inner : shape->outer);
                }
                break;
        }
    }
    return pieces;
}

PixelMask piece_mask(const RegionPiece& piece, int width, int height) {
    PixelMask mask(width, height);
    toggle_piece(mask, piece);
    return mask;
}

PixelMask combine_pieces(const std::vector<RegionPiece>& pieces, int width, int height) {
    PixelMask mask(width, height);
    for (const RegionPiece& piece : pieces) toggle_piece(mask, piece);
    return mask;
}

}  // namespace rc::shape
