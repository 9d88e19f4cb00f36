// Software rasterizer: antialiased shapes and the picture scaler.
//
// Coordinates are real numbers in pixel units; pixel (x, y) is the unit square [x, x + 1) x [y, y + 1)
// with its centre at (x + 0.5, y + 0.5). So fill_ellipse(100, 100, 100, 100) covers exactly the disc
// inscribed in a 200 x 200 picture.
//
// Shapes are described by a signed distance (negative inside, exact sign, approximately Euclidean
// near the edge). A pixel whose centre is clearly inside or outside is taken whole or skipped; the
// few pixels near the edge are supersampled on an 8 x 8 grid, which gives 64 coverage levels and
// stays right for shapes smaller than a pixel.
//
// Blending is "source over" with straight (non-premultiplied) alpha on 0xAARRGGBB pixels.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace rc::platform {
namespace {

constexpr int kSamples = 8;             // per axis, in edge pixels
constexpr double kEdgeMargin = 1.5;     // |distance| below which a pixel counts as an edge pixel

struct Rgba {  // straight colour 0..255, alpha 0..1
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba unpack(std::uint32_t argb) {
    return {double((argb >> 16) & 0xFFu), double((argb >> 8) & 0xFFu), double(argb & 0xFFu),
            double(argb >> 24) / 255.0};
}

std::uint32_t channel(double v) {
    const double r = std::floor(v + 0.5);
    return r <= 0 ? 0u : r >= 255 ? 255u : std::uint32_t(r);
}

// Source over with straight alpha: `src` with its alpha already multiplied by the coverage.
void blend_onto(Picture& pic, int x, int y, const Rgba& src) {
    if (!(src.a > 0)) return;  // also NaN
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return;
    std::uint32_t& px = pic.at(x, y);
    const double sa = std::min(src.a, 1.0);
    if (sa >= 1.0) {
        px = 0xFF000000u | (channel(src.r) << 16) | (channel(src.g) << 8) | channel(src.b);
        return;
    }
    const Rgba dst = unpack(px);
    const double keep = dst.a * (1.0 - sa);  // weight of the destination colour
    const double oa = sa + keep;
    if (oa <= 0) {
        px = 0;
        return;
    }
    const double r = (src.r * sa + dst.r * keep) / oa;
    const double g = (src.g * sa + dst.g * keep) / oa;
    const double b = (src.b * sa + dst.b * keep) / oa;
    px = (channel(oa * 255.0) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Integer pixel range [lo, hi) whose squares meet [a, b], clipped to [0, limit).
void pixel_range(double a, double b, int limit, int& lo, int& hi) {
    const double fa = std::floor(a), fb = std::ceil(b);
    lo = fa <= 0 ? 0 : fa >= limit ? limit : int(fa);
    hi = fb <= 0 ? 0 : fb >= limit ? limit : int(fb);
}

// Paints the shape given by `sdf` (signed distance, negative inside) within the box
// [x0, x1] x [y0, y1], each pixel in the colour `colour_at(px, py)` of its centre.
template <class Sdf, class Colour>
void paint(Picture& pic, double x0, double y0, double x1, double y1, Sdf sdf, Colour colour_at) {
    if (!(x0 <= x1) || !(y0 <= y1)) return;  // also NaN
    int ix0, ix1, iy0, iy1;
    pixel_range(x0 - 1, x1 + 1, pic.width, ix0, ix1);
    pixel_range(y0 - 1, y1 + 1, pic.height, iy0, iy1);
    for (int iy = iy0; iy < iy1; ++iy) {
        for (int ix = ix0; ix < ix1; ++ix) {
            const double cx = ix + 0.5, cy = iy + 0.5;
            const double d = sdf(cx, cy);
            if (!(d < kEdgeMargin)) continue;  // outside (or NaN)
            double coverage = 1.0;
            if (d > -kEdgeMargin) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    const double py = iy + (sy + 0.5) / kSamples;
                    for (int sx = 0; sx < kSamples; ++sx) {
                        if (sdf(ix + (sx + 0.5) / kSamples, py) <= 0) ++inside;
                    }
                }
                if (inside == 0) continue;
                coverage = double(inside) / (kSamples * kSamples);
            }
            Rgba c = unpack(colour_at(cx, cy));
            c.a *= coverage;
            blend_onto(pic, ix, iy, c);
        }
    }
}

// Approximate signed distance to the ellipse outline: exact sign, exact for circles, first order
// (value over gradient of the normalised radius) otherwise.
struct EllipseDistance {
    double cx, cy, rx, ry;
    double operator()(double x, double y) const {
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        const double g = std::hypot(nx, ny);
        const double grad = std::hypot(nx / rx, ny / ry);
        if (!(grad > 1e-12)) return -std::min(rx, ry);
        return (g - 1.0) * g / grad;
    }
};

bool valid_radii(double rx, double ry) { return rx > 0 && ry > 0 && std::isfinite(rx) && std::isfinite(ry); }

// Straight interpolation between two colours, done on premultiplied values.
std::uint32_t mix(std::uint32_t c0, std::uint32_t c1, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const Rgba a = unpack(c0), b = unpack(c1);
    const double oa = a.a + (b.a - a.a) * t;
    if (oa <= 0) return 0;
    const double r = (a.r * a.a + (b.r * b.a - a.r * a.a) * t) / oa;
    const double g = (a.g * a.a + (b.g * b.a - a.g * a.a) * t) / oa;
    const double bl = (a.b * a.a + (b.b * b.a - a.b * a.a) * t) / oa;
    return (channel(oa * 255.0) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(bl);
}

// One axis of the scaler: for each destination index the source indices and their weights, as
// parts of the destination pixel (weights of the source beyond the picture are left out, so they
// sum to less than one there and that part stays transparent).
struct Tap {
    int index;
    double weight;
};

struct AxisFilter {
    std::vector<std::size_t> first;  // taps of destination i: [first[i], first[i + 1])
    std::vector<Tap> taps;
};

// Destination pixels [d0, d1) of a destination run starting at `dest_start` with `dest_len` pixels,
// showing source [s, s + len) of a picture `size` pixels long.
AxisFilter make_filter(double s, double len, int size, double dest_start, double dest_len, int d0, int d1) {
    AxisFilter f;
    f.first.reserve(std::size_t(d1 - d0) + 1);
    const double step = len / dest_len;  // source pixels per destination pixel
    // Enlarging samples bilinearly between pixel centres, clamped to the pixels the source
    // rectangle touches so that neighbours outside it do not bleed in.
    const double lo_clamp = std::max(0.0, std::floor(s));
    const double hi_clamp = std::min(double(size - 1), std::ceil(s + len) - 1.0);
    for (int d = d0; d < d1; ++d) {
        f.first.push_back(f.taps.size());
        const double a = s + (d - dest_start) * step;
        const double b = s + (d + 1 - dest_start) * step;
        if (step >= 1.0) {
            // Area average over [a, b).
            const double ca = std::max(a, 0.0), cb = std::min(b, double(size));
            if (!(ca < cb)) continue;
            const int i0 = int(std::floor(ca));
            const int i1 = std::min(size, int(std::ceil(cb)));
            for (int i = i0; i < i1; ++i) {
                const double w = (std::min(cb, i + 1.0) - std::max(ca, double(i))) / (b - a);
                if (w > 0) f.taps.push_back({i, w});
            }
        } else {
            const double u = (a + b) * 0.5;  // sample point
            if (!(u >= 0.0 && u < double(size)) || lo_clamp > hi_clamp) continue;
            const double p = u - 0.5;
            const double fp = std::floor(p);
            const double t = p - fp;
            const int i0 = int(std::clamp(fp, lo_clamp, hi_clamp));
            const int i1 = int(std::clamp(fp + 1.0, lo_clamp, hi_clamp));
            if (i0 == i1) {
                f.taps.push_back({i0, 1.0});
            } else {
                if (t < 1.0) f.taps.push_back({i0, 1.0 - t});
                if (t > 0.0) f.taps.push_back({i1, t});
            }
        }
    }
    f.first.push_back(f.taps.size());
    return f;
}

}  // namespace

void Raster::plot(int x, int y, std::uint32_t argb, double coverage) {
    if (!(coverage > 0)) return;
    Rgba c = unpack(argb);
    c.a *= std::min(coverage, 1.0);
    blend_onto(target_, x, y, c);
}

void Raster::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    const int x0 = std::max(rect.left, 0), x1 = std::min(rect.right, target_.width);
    const int y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, target_.height);
    const Rgba c = unpack(argb);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend_onto(target_, x, y, c);
}

void Raster::fill_ellipse(double cx, double cy, double rx, double ry, std::uint32_t argb) {
    if (!valid_radii(rx, ry)) return;
    paint(target_, cx - rx, cy - ry, cx + rx, cy + ry, EllipseDistance{cx, cy, rx, ry},
          [argb](double, double) { return argb; });
}

void Raster::stroke_ellipse(double cx, double cy, double rx, double ry, double width, std::uint32_t argb) {
    if (!valid_radii(rx, ry) || !(width > 0)) return;
    const double h = width / 2;
    const EllipseDistance e{cx, cy, rx, ry};
    paint(target_, cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h,
          [e, h](double x, double y) { return std::abs(e(x, y)) - h; },
          [argb](double, double) { return argb; });
}

void Raster::draw_line(double x1, double y1, double x2, double y2, double width, std::uint32_t argb, bool dotted) {
    if (!(width > 0) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double h = width / 2;
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    const double ux = len > 0 ? dx / len : 1.0, uy = len > 0 ? dy / len : 0.0;
    const auto colour = [argb](double, double) { return argb; };
    const double bx0 = std::min(x1, x2) - h, by0 = std::min(y1, y2) - h;
    const double bx1 = std::max(x1, x2) + h, by1 = std::max(y1, y2) + h;
    if (!dotted) {
        paint(target_, bx0, by0, bx1, by1,
              [=](double x, double y) {
                  const double t = std::clamp((x - x1) * ux + (y - y1) * uy, 0.0, len);
                  return std::hypot(x - x1 - t * ux, y - y1 - t * uy) - h;
              },
              colour);
        return;
    }
    // Dots of diameter `width`, centres two widths apart, the first on (x1, y1).
    const double pitch = 2 * width;
    const double last = std::floor(len / pitch);
    paint(target_, bx0, by0, bx1, by1,
          [=](double x, double y) {
              const double t = (x - x1) * ux + (y - y1) * uy;
              const double k = std::clamp(std::round(t / pitch), 0.0, last);
              const double ct = k * pitch;
              return std::hypot(x - x1 - ct * ux, y - y1 - ct * uy) - h;
          },
          colour);
}

void Raster::fill_ellipse_gradient(double cx, double cy, double rx, double ry, std::uint32_t inner, std::uint32_t outer) {
    if (!valid_radii(rx, ry)) return;
    paint(target_, cx - rx, cy - ry, cx + rx, cy + ry, EllipseDistance{cx, cy, rx, ry},
          [=](double x, double y) { return mix(inner, outer, std::hypot((x - cx) / rx, (y - cy) / ry)); });
}

void Raster::fill_round_rect(double left, double top, double right, double bottom, double radius, std::uint32_t argb) {
    if (!(left < right) || !(top < bottom)) return;
    const double hx = (right - left) / 2, hy = (bottom - top) / 2;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double r = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::min(hx, hy));
    paint(target_, left, top, right, bottom,
          [=](double x, double y) {
              const double qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
              return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
          },
          [argb](double, double) { return argb; });
}

void Raster::draw_picture(const Picture& src, double sx, double sy, double sw, double sh, const PixelRect& dest) {
    if (src.empty() || dest.empty()) return;
    if (!(sw > 0) || !(sh > 0) || !std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(sw) || !std::isfinite(sh)) return;
    // Clip the destination to the target before anything else.
    const int x0 = std::max(dest.left, 0), x1 = std::min(dest.right, target_.width);
    const int y0 = std::max(dest.top, 0), y1 = std::min(dest.bottom, target_.height);
    if (x0 >= x1 || y0 >= y1) return;
    if (src.argb.size() < std::size_t(src.width) * std::size_t(src.height)) return;  // malformed picture

    // Computed in double: a huge destination's width may not fit an int.
    const AxisFilter fx = make_filter(sx, sw, src.width, dest.left, double(dest.right) - dest.left, x0, x1);
    const AxisFilter fy = make_filter(sy, sh, src.height, dest.top, double(dest.bottom) - dest.top, y0, y1);

    for (int y = y0; y < y1; ++y) {
        const std::size_t ty0 = fy.first[std::size_t(y - y0)], ty1 = fy.first[std::size_t(y - y0) + 1];
        if (ty0 == ty1) continue;
        for (int x = x0; x < x1; ++x) {
            const std::size_t tx0 = fx.first[std::size_t(x - x0)], tx1 = fx.first[std::size_t(x - x0) + 1];
            if (tx0 == tx1) continue;
            // Premultiplied sums.
            double r = 0, g = 0, b = 0, a = 0;
            for (std::size_t j = ty0; j < ty1; ++j) {
                const Tap ty = fy.taps[j];
                const std::uint32_t* row = &src.argb[std::size_t(ty.index) * std::size_t(src.width)];
                double rr = 0, rg = 0, rb = 0, ra = 0;
                for (std::size_t i = tx0; i < tx1; ++i) {
                    const Tap tx = fx.taps[i];
                    const std::uint32_t p = row[tx.index];
                    const double w = tx.weight * double(p >> 24);
                    rr += w * double((p >> 16) & 0xFFu);
                    rg += w * double((p >> 8) & 0xFFu);
                    rb += w * double(p & 0xFFu);
                    ra += w;
                }
                r += ty.weight * rr;
                g += ty.weight * rg;
                b += ty.weight * rb;
                a += ty.weight * ra;
            }
            if (!(a > 0)) continue;
            blend_onto(target_, x, y, Rgba{r / a, g / a, b / a, a / 255.0});
        }
    }
}

}  // namespace rc::platform
