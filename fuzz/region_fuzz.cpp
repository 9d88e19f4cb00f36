// The outline's pieces and their exclusive-or, for any controls and window size: the mask against
// a pixel-by-pixel reference for each kind of piece, exclusive-or's own laws (a list doubled is
// empty, the order does not matter, the whole is the xor of the parts), and the spans' form. Huge
// and non-finite coordinates must cost no more than small ones (the fuzzer's time limit).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "shape/region_geometry.h"

namespace {

using rc::platform::PieceKind;
using rc::platform::PixelMask;
using rc::platform::RegionPiece;
using rc::shape::ControlOutline;
using i128 = __int128;
using i64 = std::int64_t;

void require(bool ok, const char* what, int x = -1, int y = -1) {
    if (ok) return;
    std::fprintf(stderr, "region_fuzz: %s (pixel %d, %d)\n", what, x, y);
    std::abort();
}

// Mostly the sizes a clock has, with halves to meet the rounding, and now and then anything at all.
double coordinate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0:
            return in.ConsumeFloatingPoint<double>();
        case 1: {
            const double huge[] = {std::numeric_limits<double>::quiet_NaN(),
                                   HUGE_VAL,
                                   -HUGE_VAL,
                                   1e300,
                                   -1e300,
                                   2147483647.0,
                                   -2147483648.0,
                                   2147483647.5,
                                   -2147483648.5,
                                   4.5e9,
                                   -0.0};
            return huge[in.ConsumeIntegralInRange<std::size_t>(0, std::size(huge) - 1)];
        }
        case 2:
            return in.ConsumeIntegralInRange(-1000000, 1000000) * (in.ConsumeBool() ? 1000.0 : 1.0);
        case 3:
            return in.ConsumeIntegralInRange(-4000, 4000) / 16.0;
        default:
            return in.ConsumeIntegralInRange(-80, 500) / 2.0;
    }
}

ControlOutline control(FuzzedDataProvider& in) {
    ControlOutline c;
    c.kind = static_cast<ControlOutline::Kind>(in.ConsumeIntegralInRange(0, 3));
    if (c.kind == ControlOutline::Kind::Line) {
        c.x1 = coordinate(in), c.y1 = coordinate(in), c.x2 = coordinate(in), c.y2 = coordinate(in);
    } else {
        c.left = coordinate(in), c.top = coordinate(in), c.width = coordinate(in), c.height = coordinate(in);
        if (in.ConsumeIntegralInRange(0, 5) == 0) c.width = 0;  // how timers and menus stay out
        c.shape = in.ConsumeIntegralInRange(-1, 7);
        c.back_style = in.ConsumeIntegralInRange(0, 2);
    }
    return c;
}

// Half to even, saturated to 32 bits, NaN to the lowest: how every piece coordinate is rounded.
int rounded(double v) {
    if (std::isnan(v) || v <= -2147483648.5) return INT_MIN;
    if (v >= 2147483647.5) return INT_MAX;
    return static_cast<int>(std::nearbyint(v));
}

void check_piece_list(const std::vector<ControlOutline>& controls, const std::vector<RegionPiece>& pieces) {
    std::size_t expected = 0;
    for (const ControlOutline& c : controls) {
        switch (c.kind) {
            case ControlOutline::Kind::Line:
                ++expected;
                break;
            case ControlOutline::Kind::Box:
                expected += c.width != 0;
                break;
            case ControlOutline::Kind::Shape:
                if (c.shape >= 0 && c.shape <= 5) expected += (c.back_style == 0) + (c.width != 0);
                break;
            case ControlOutline::Kind::None:
                break;
        }
    }
    require(pieces.size() == expected, "number of pieces");
    std::size_t k = 0;
    for (const ControlOutline& c : controls) {
        if (c.kind == ControlOutline::Kind::Box && c.width != 0) {
            const RegionPiece& p = pieces[k];
            require(p.kind == PieceKind::Rectangle && p.left == rounded(c.left) && p.top == rounded(c.top) &&
                        p.right == rounded(c.left + c.width) && p.bottom == rounded(c.top + c.height),
                    "a box's rectangle");
        }
        if (c.kind == ControlOutline::Kind::Line) require(pieces[k].kind == PieceKind::Quadrilateral, "a line's band");
        switch (c.kind) {
            case ControlOutline::Kind::Line:
                ++k;
                break;
            case ControlOutline::Kind::Box:
                k += c.width != 0;
                break;
            case ControlOutline::Kind::Shape:
                if (c.shape >= 0 && c.shape <= 5) k += (c.back_style == 0) + (c.width != 0);
                break;
            case ControlOutline::Kind::None:
                break;
        }
    }
}

// ---- Reference coverage, pixel by pixel, with exact or wide arithmetic --------------------------

// Centre of pixel (x, y) inside the ellipse inscribed in [l, r) x [t, b): in doubled coordinates
// X^2 H^2 + Y^2 W^2 < W^2 H^2. Exact while the sizes stay below 2^28; beyond, a long double
// answer that is only trusted away from the rim (nullopt near it).
std::optional<bool> in_ellipse(i64 l, i64 t, i64 r, i64 b, i64 x, i64 y) {
    if (l >= r || t >= b) return false;
    const i64 X = 2 * x + 1 - l - r, Y = 2 * y + 1 - t - b, W = r - l, H = b - t;
    const i64 limit = i64(1) << 28;
    if (W < limit && H < limit && std::abs(X) < 4 * limit && std::abs(Y) < 4 * limit) {
        const i128 xh = i128(X) * H, yw = i128(Y) * W, wh = i128(W) * H;
        return xh * xh + yw * yw < wh * wh;
    }
    const long double fx = (long double)X / W, fy = (long double)Y / H;
    const long double s = fx * fx + fy * fy;
    if (std::abs(s - 1) < 1e-9L) return std::nullopt;
    return s < 1;
}

// Centre of pixel (x, y) on or to the right of the edge a -> c (a.y < c.y), doubled coordinates.
bool right_of_edge(i64 ax, i64 ay, i64 cx, i64 cy, i64 x, i64 y) {
    return i128(2 * x + 1 - 2 * ax) * (cy - ay) >= i128(cx - ax) * (2 * y + 1 - 2 * ay);
}

// A round rectangle's pixels on row y as one span [first, end), or nullopt when a corner is too
// wide to walk. Rows level with a corner's ellipse start where that ellipse's row starts (walked
// pixel by pixel from the left side), or at the corner's middle when the ellipse misses the row;
// the right end mirrors the left.
std::optional<std::pair<i64, i64>> round_rect_row(const RegionPiece& p, i64 y) {
    const i64 l = p.left, t = p.top, r = p.right, b = p.bottom;
    if (l >= r || t >= b || y < t || y >= b) return std::pair<i64, i64>{0, 0};
    const i64 cw = std::clamp<i64>(p.corner_width, 0, r - l), ch = std::clamp<i64>(p.corner_height, 0, b - t);
    const bool top_band = 2 * y + 1 < 2 * t + ch, bottom_band = 2 * y + 1 > 2 * b - ch;
    if (cw == 0 || !(top_band || bottom_band)) return std::pair<i64, i64>{l, r};
    if (cw > 4096) return std::nullopt;
    const i64 ct = top_band ? t : b - ch;
    i64 first = l + cw / 2;
    for (i64 x = l; x < l + cw; ++x) {
        const std::optional<bool> inside = in_ellipse(l, ct, l + cw, ct + ch, x, y);
        if (!inside) return std::nullopt;
        if (*inside) {
            first = x;
            break;
        }
    }
    return std::pair<i64, i64>{first, l + r - first};
}

// Whether the piece covers pixel (x, y); `round_row` is round_rect_row's answer for this row.
std::optional<bool> covers(const RegionPiece& p, i64 x, i64 y, const std::optional<std::pair<i64, i64>>& round_row) {
    const i64 l = p.left, t = p.top, r = p.right, b = p.bottom;
    switch (p.kind) {
        case PieceKind::Rectangle:
            return x >= l && x < r && y >= t && y < b;
        case PieceKind::Ellipse:
            return in_ellipse(l, t, r, b, x, y);
        case PieceKind::RoundRectangle:
            if (!round_row) return std::nullopt;
            return x >= round_row->first && x < round_row->second;
        case PieceKind::Quadrilateral: {
            int crossings = 0;
            for (int i = 0; i < 4; ++i) {
                auto a = p.points[i], c = p.points[(i + 1) % 4];
                if (a.y == c.y) continue;
                if (a.y > c.y) std::swap(a, c);
                if (y >= a.y && y < c.y && right_of_edge(a.x, a.y, c.x, c.y, x, y)) ++crossings;
            }
            return crossings % 2 == 1;
        }
    }
    return false;
}

void check_against_reference(const std::vector<RegionPiece>& pieces, const PixelMask& mask) {
    std::vector<std::optional<std::pair<i64, i64>>> round_rows(pieces.size());
    for (int y = 0; y < mask.height(); ++y) {
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (pieces[k].kind == PieceKind::RoundRectangle) round_rows[k] = round_rect_row(pieces[k], y);
        for (int x = 0; x < mask.width(); ++x) {
            bool parity = false;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const std::optional<bool> c = covers(pieces[k], x, y, round_rows[k]);
                if (!c) return;  // undecidable here: the exact laws below still hold
                parity ^= *c;
            }
            require(mask.contains(x, y) == parity, "mask differs from the pixel reference", x, y);
        }
    }
}

void check_form(const PixelMask& mask, int width, int height) {
    require(mask.width() == std::max(width, 0) && mask.height() == std::max(height, 0), "mask size");
    std::size_t count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        int previous_end = -1;
        for (const PixelMask::Span& s : mask.row(y)) {
            require(s.x0 >= 0 && s.x1 <= mask.width() && s.x0 < s.x1, "span outside the window or empty", s.x0, y);
            require(s.x0 > previous_end, "spans overlap, touch or are out of order", s.x0, y);
            previous_end = s.x1;
            count += std::size_t(s.x1 - s.x0);
        }
    }
    require(count == mask.pixel_count(), "pixel count");
    require(!mask.contains(-1, 0) && !mask.contains(mask.width(), 0) && !mask.contains(0, -1) &&
                !mask.contains(0, mask.height()),
            "a pixel outside the window belongs");
}

PixelMask xor_of(const PixelMask& a, const PixelMask& b) {
    PixelMask out = a;
    for (int y = 0; y < b.height(); ++y)
        for (const PixelMask::Span& s : b.row(y)) out.toggle(y, s.x0, s.x1);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(-2, 160);
    const int height = in.ConsumeIntegralInRange(-2, 160);
    std::vector<ControlOutline> controls(in.ConsumeIntegralInRange(0, 10));
    for (ControlOutline& c : controls) c = control(in);

    const std::vector<RegionPiece> pieces = rc::shape::outline_pieces(controls);
    check_piece_list(controls, pieces);
    const PixelMask mask = rc::shape::combine_pieces(pieces, width, height);
    check_form(mask, width, height);

    std::vector<RegionPiece> doubled = pieces;
    doubled.insert(doubled.end(), pieces.begin(), pieces.end());
    require(rc::shape::combine_pieces(doubled, width, height).empty(), "a list xor itself is not empty");

    std::vector<RegionPiece> reordered = pieces;
    std::reverse(reordered.begin(), reordered.end());
    if (!reordered.empty())
        std::rotate(reordered.begin(),
                    reordered.begin() + in.ConsumeIntegralInRange<std::size_t>(0, reordered.size() - 1),
                    reordered.end());
    require(rc::shape::combine_pieces(reordered, width, height) == mask, "the order of the pieces changed the mask");

    PixelMask parts(width, height);
    for (const RegionPiece& p : pieces) {
        const PixelMask one = rc::shape::piece_mask(p, width, height);
        check_form(one, width, height);
        parts = xor_of(parts, one);
    }
    require(parts == mask, "the mask is not the xor of the pieces' masks");

    if (std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * pieces.size() <= 400000)
        check_against_reference(pieces, mask);
    return 0;
}
