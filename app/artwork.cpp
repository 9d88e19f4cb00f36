// The program's own pictures, drawn with the software rasterizer. Everything here is plain
// geometry, so every build produces the same pixels; the dial numerals use a small stroke font of
// digit polylines defined below.
#include "app/artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace rc::artwork {
namespace {

using platform::Picture;
using platform::PixelRect;
using platform::Raster;

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Colours

std::uint32_t rgb(int r, int g, int b, int a = 255) {
    const auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

std::uint32_t grey(int v, int a = 255) { return rgb(v, v, v, a); }

// Straight interpolation of two opaque colours.
std::uint32_t lerp_rgb(std::uint32_t c0, std::uint32_t c1, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto ch = [&](int shift) {
        const double a = double((c0 >> shift) & 0xFFu), b = double((c1 >> shift) & 0xFFu);
        return std::uint32_t(std::floor(a + (b - a) * t + 0.5)) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// The teal bodies are lit from above: a gradient from kTealLight to kTealDark, which passes
// through the program's teal (#008080) half way.
constexpr std::uint32_t kTealLight = 0xFF2AA8A8u;
constexpr std::uint32_t kTealDark = 0xFF005656u;
constexpr std::uint32_t kTealEdge = 0xFF003C3Cu;

// ---------------------------------------------------------------------------------------------
// Every picture is laid out in its own units, one unit a pixel of the picture at its natural size;
// a Pen draws those units `scale` times finer, so a high-density screen gets the same picture
// drawn at its own resolution rather than enlarged.

class Pen {
public:
    Pen(Picture& target, double scale) : raster_(target), s_(scale) {}

    double scale() const { return s_; }
    void fill_ellipse(double cx, double cy, double rx, double ry, std::uint32_t argb) {
        raster_.fill_ellipse(cx * s_, cy * s_, rx * s_, ry * s_, argb);
    }
    void stroke_ellipse(double cx, double cy, double rx, double ry, double width, std::uint32_t argb) {
        raster_.stroke_ellipse(cx * s_, cy * s_, rx * s_, ry * s_, width * s_, argb);
    }
    void draw_line(double x1, double y1, double x2, double y2, double width, std::uint32_t argb) {
        raster_.draw_line(x1 * s_, y1 * s_, x2 * s_, y2 * s_, width * s_, argb);
    }
    void fill_ellipse_gradient(double cx, double cy, double rx, double ry, std::uint32_t inner, std::uint32_t outer) {
        raster_.fill_ellipse_gradient(cx * s_, cy * s_, rx * s_, ry * s_, inner, outer);
    }
    void fill_round_rect(double left, double top, double right, double bottom, double radius, std::uint32_t argb) {
        raster_.fill_round_rect(left * s_, top * s_, right * s_, bottom * s_, radius * s_, argb);
    }

private:
    Raster raster_;
    double s_;
};

// A picture `width` x `height` units in size at this scale, filled with one colour.
Picture canvas(int width, int height, double scale, std::uint32_t fill = 0) {
    return Picture(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))), fill);
}

// The picture at its natural size, which carries the way to draw it again finer.
Picture redrawable(Picture (*draw)(double scale)) {
    Picture pic = draw(1.0);
    pic.redraw = draw;
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Shaded shapes: a shape is drawn in white into a mask of the picture's size, then every covered
// pixel takes the colour of a shading function (a gradient across the shape, say) and the result
// is laid onto the picture. Shapes and shading are in the picture's units.

using Shader = std::function<std::uint32_t(double x, double y)>;

void shade(Picture& target, double scale, const std::function<void(Pen&)>& shape, const Shader& colour) {
    Picture mask(target.width, target.height, 0);
    Pen m(mask, scale);
    shape(m);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            std::uint32_t& p = mask.at(x, y);
            const std::uint32_t cover = p >> 24;
            if (cover == 0) continue;
            const std::uint32_t c = colour((x + 0.5) / scale, (y + 0.5) / scale);
            const std::uint32_t alpha = ((c >> 24) * cover + 127) / 255;
            p = (alpha << 24) | (c & 0x00FFFFFFu);
        }
    }
    Raster(target).draw_picture(mask, 0, 0, mask.width, mask.height, PixelRect{0, 0, target.width, target.height});
}

// A linear gradient along the direction (dx, dy): c0 at projection p0, c1 at projection p1.
Shader linear(double dx, double dy, double p0, double p1, std::uint32_t c0, std::uint32_t c1) {
    const double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    return [=](double x, double y) { return lerp_rgb(c0, c1, (x * dx + y * dy - p0) / (p1 - p0)); };
}

// ---------------------------------------------------------------------------------------------
// The stroke font: each digit is a few polylines in a box one unit high, x to the right and y
// downwards, drawn with round-ended lines.

using Polyline = std::vector<std::pair<double, double>>;

struct Glyph {
    double width = 0.56;  // the box's width; the digit's ink lies within [0, width]
    std::vector<Polyline> strokes;
};

// Points of an elliptic arc, angles in degrees, counter-clockwise on the screen (0 = right,
// 90 = up), from a0 to a1 (a1 < a0 goes clockwise).
Polyline arc(double cx, double cy, double rx, double ry, double a0, double a1, Polyline start = {}) {
    const int steps = std::max(2, int(std::ceil(std::abs(a1 - a0) / 10.0)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * kPi / 180.0;
        start.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
    return start;
}

Polyline then(Polyline p, std::initializer_list<std::pair<double, double>> more) {
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

Polyline rotated_half_turn(const Polyline& p, double w) {
    Polyline r;
    for (auto [x, y] : p) r.emplace_back(w - x, 1.0 - y);
    return r;
}

Glyph digit_glyph(int d) {
    const double w = 0.56;
    switch (d) {
        case 0:
            return {w, {arc(0.28, 0.5, 0.28, 0.5, 90, 450)}};
        case 1:
            return {0.36, {{{0.04, 0.2}, {0.3, 0.0}, {0.3, 1.0}}}};
        case 2:
            return {w, {then(arc(0.28, 0.27, 0.27, 0.26, 165, -30), {{0.0, 1.0}, {0.57, 1.0}})}};
        case 3:
            return {w, {arc(0.27, 0.25, 0.245, 0.245, 155, -90), arc(0.28, 0.735, 0.28, 0.265, 95, -155)}};
        case 4:
            return {0.6, {{{0.44, 1.0}, {0.44, 0.0}, {0.0, 0.7}, {0.6, 0.7}}}};
        case 5:
            return {w, {arc(0.27, 0.675, 0.285, 0.325, 125, -150, {{0.52, 0.0}, {0.1, 0.0}, {0.055, 0.47}})}};
        case 6:
            return {w, {arc(0.28, 0.7, 0.275, 0.3, 0, 360), arc(0.57, 0.7, 0.565, 0.69, 180, 98)}};
        case 7:
            return {w, {{{0.0, 0.0}, {0.56, 0.0}, {0.2, 1.0}}}};
        case 8:
            return {w, {arc(0.28, 0.25, 0.235, 0.245, 0, 360), arc(0.28, 0.74, 0.275, 0.26, 0, 360)}};
        case 9: {
            Glyph six = digit_glyph(6);
            for (auto& s : six.strokes) s = rotated_half_turn(s, w);
            return six;
        }
        default:
            return {w, {}};
    }
}

constexpr double kDigitGap = 0.2;  // between the digits of a number, in units of the height

double text_width(const std::string& text) {
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) w += digit_glyph(text[i] - '0').width + (i ? kDigitGap : 0);
    return w;
}

// Draws `text` (digits only) `height` pixels high with its box's top-left corner at (x, y).
void draw_digits(Pen& r, const std::string& text, double x, double y, double height, double stroke,
                 std::uint32_t colour) {
    for (char ch : text) {
        const Glyph g = digit_glyph(ch - '0');
        for (const Polyline& s : g.strokes) {
            for (std::size_t i = 1; i < s.size(); ++i) {
                r.draw_line(x + s[i - 1].first * height, y + s[i - 1].second * height, x + s[i].first * height,
                            y + s[i].second * height, stroke, colour);
            }
        }
        x += (g.width + kDigitGap) * height;
    }
}

// Polar point on a clock face: `minutes` 0..60 clockwise from twelve.
std::pair<double, double> polar(double cx, double cy, double radius, double minutes) {
    const double a = minutes / 60.0 * 2 * kPi;
    return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

// A round teal body with a dark edge, lit from the top left.
void teal_disc(Picture& pic, double scale, double cx, double cy, double r) {
    Pen ras(pic, scale);
    ras.fill_ellipse(cx, cy, r, r, kTealEdge);
    shade(pic, scale, [&](Pen& m) { m.fill_ellipse(cx, cy, r - 0.9, r - 0.9, 0xFFFFFFFFu); },
          linear(0.35, 1, cy - r, cy + r, kTealLight, kTealDark));
}

// ---------------------------------------------------------------------------------------------

Picture draw_dial(double scale) {
    constexpr int kSize = 200;
    constexpr double c = kSize / 2.0;
    Picture pic = canvas(kSize, kSize, scale, 0xFF2E2E2Eu);
    Pen r(pic, scale);

    // The silver rim: a bevelled ring lit from the top left, its outer slope light above and its
    // inner slope light below, with a thin dark line on either side.
    r.fill_ellipse(c, c, 100, 100, grey(0x58));
    const auto lit = [&](std::uint32_t a, std::uint32_t b) { return linear(1, 1.25, -10, 2 * kSize + 35, a, b); };
    shade(pic, scale, [&](Pen& m) { m.fill_ellipse(c, c, 99, 99, 0xFFFFFFFFu); }, lit(grey(0xFA), grey(0x74)));
    shade(pic, scale, [&](Pen& m) { m.fill_ellipse(c, c, 94.5, 94.5, 0xFFFFFFFFu); }, lit(grey(0xB4), grey(0xE4)));
    shade(pic, scale, [&](Pen& m) { m.fill_ellipse(c, c, 91, 91, 0xFFFFFFFFu); }, lit(grey(0x78), grey(0xC8)));

    // The face: white, a touch darker towards the rim.
    r.fill_ellipse_gradient(c, c, 89.5, 89.5, grey(0xFF), grey(0xEE));
    r.stroke_ellipse(c, c, 89.5, 89.5, 0.8, grey(0x90, 0xA0));

    // Minute ticks, longer and heavier at the hours.
    for (int m = 0; m < 60; ++m) {
        const bool hour = m % 5 == 0;
        const auto [x0, y0] = polar(c, c, 86.5, m);
        const auto [x1, y1] = polar(c, c, hour ? 76.5 : 81.5, m);
        r.draw_line(x0, y0, x1, y1, hour ? 3.2 : 1.3, hour ? grey(0x1C) : grey(0x40));
    }

    // Numerals 1 to 12, each set so that its box keeps the same distance from the tick ring.
    constexpr double kHeight = 16.0, kStroke = 2.1, kOuter = 70.0;
    for (int h = 1; h <= 12; ++h) {
        const std::string text = std::to_string(h);
        const double w = text_width(text) * kHeight;
        const double a = h / 12.0 * 2 * kPi;
        const double s = std::sin(a), k = -std::cos(a);
        // Distance from the box's centre to its edge in the direction of the numeral.
        const double extent = std::abs(s) * w / 2 + std::abs(k) * kHeight / 2;
        const double radius = kOuter - std::min(extent, std::hypot(w / 2, kHeight / 2));
        const double x = c + radius * s, y = c + radius * k;
        draw_digits(r, text, x - w / 2, y - kHeight / 2, kHeight, kStroke, grey(0x22));
    }
    return pic;
}

Picture draw_alarm_indicator(double scale) {
    Picture pic = canvas(32, 32, scale);
    Pen r(pic, scale);
    const std::uint32_t edge = rgb(0x7A, 0x48, 0x00);
    const auto body = [](Pen& m, double grow) {
        const std::uint32_t w = 0xFFFFFFFFu;
        m.fill_ellipse(16, 12.5, 7.5 + grow, 8 + grow, w);                            // crown
        m.fill_round_rect(8.5 - grow, 12, 23.5 + grow, 22 + grow, 1, w);              // waist
        m.fill_ellipse(16, 21.5, 9.5 + grow, 3.5 + grow, w);                          // flare
        m.fill_round_rect(5.5 - grow, 20.5 - grow, 26.5 + grow, 25 + grow, 2 + grow, w);  // lip
    };
    // Clapper below, handle above, then the outline and the gold body.
    r.fill_ellipse(16, 26.5, 3.2, 3.2, edge);
    r.fill_ellipse(16, 26.5, 2.1, 2.1, rgb(0xE0, 0xA0, 0x20));
    r.fill_ellipse(16, 3.2, 2.7, 2.7, edge);
    r.fill_ellipse(16, 3.2, 1.7, 1.7, rgb(0xF0, 0xB8, 0x30));
    shade(pic, scale, [&](Pen& m) { body(m, 1.0); }, [&](double, double) { return edge; });
    shade(pic, scale, [&](Pen& m) { body(m, 0.0); },
          linear(1, 0.25, 6, 27, rgb(0xFF, 0xE2, 0x70), rgb(0xD8, 0x80, 0x00)));
    // A highlight down the left of the crown and a band along the lip.
    r.draw_line(12.3, 10, 11.5, 18.5, 1.8, rgb(0xFF, 0xFF, 0xE0, 0xB0));
    r.fill_round_rect(7, 22.2, 25, 23.4, 0.6, rgb(0xA0, 0x58, 0x00, 0x90));
    return pic;
}

Picture draw_hide_button(double scale) {
    Picture pic = canvas(26, 16, scale);
    Pen r(pic, scale);
    r.fill_round_rect(0, 0, 26, 16, 6, kTealEdge);
    shade(pic, scale, [](Pen& m) { m.fill_round_rect(1, 1, 25, 15, 5, 0xFFFFFFFFu); },
          linear(0, 1, 1, 15, kTealLight, kTealDark));
    r.fill_round_rect(3, 1.8, 23, 7.5, 3.5, rgb(0xFF, 0xFF, 0xFF, 0x48));  // highlight
    r.fill_round_rect(7, 6.75, 19, 9.25, 1.25, 0xFFFFFFFFu);                // the bar
    return pic;
}

Picture draw_close_button(double scale) {
    Picture pic = canvas(15, 16, scale);
    teal_disc(pic, scale, 7.5, 8, 7.3);
    Pen r(pic, scale);
    r.fill_ellipse(6.3, 5.2, 3.6, 2.2, rgb(0xFF, 0xFF, 0xFF, 0x40));  // highlight
    const double a = 4.6, b = 10.4, ya = 5.1, yb = 10.9;
    r.draw_line(a, ya, b, yb, 3.3, rgb(0xFF, 0xFF, 0xFF, 0xD0));
    r.draw_line(b, ya, a, yb, 3.3, rgb(0xFF, 0xFF, 0xFF, 0xD0));
    r.draw_line(a, ya, b, yb, 2.0, rgb(0xE0, 0x1E, 0x1E));
    r.draw_line(b, ya, a, yb, 2.0, rgb(0xE0, 0x1E, 0x1E));
    return pic;
}

Picture draw_knob(double scale) {
    Picture pic = canvas(15, 16, scale);
    teal_disc(pic, scale, 7.5, 8, 7.3);
    Pen r(pic, scale);
    r.fill_ellipse_gradient(5.6, 5.6, 3.4, 3.0, rgb(0xFF, 0xFF, 0xFF, 0xC0), rgb(0xFF, 0xFF, 0xFF, 0x00));
    return pic;
}

Picture draw_program_icon(double scale) {
    constexpr double c = 24;
    Picture pic = canvas(48, 48, scale);
    Pen r(pic, scale);
    // Teal case, white face.
    r.fill_ellipse(c, c, 23.5, 23.5, kTealEdge);
    shade(pic, scale, [](Pen& m) { m.fill_ellipse(c, c, 22.5, 22.5, 0xFFFFFFFFu); },
          linear(0.35, 1, 0, 48, kTealLight, kTealDark));
    r.fill_ellipse(c, c, 19, 19, grey(0x40));
    r.fill_ellipse_gradient(c, c, 18.2, 18.2, grey(0xFF), grey(0xEC));
    for (int h = 0; h < 12; ++h) {
        const bool quarter = h % 3 == 0;
        const auto [x0, y0] = polar(c, c, 16.5, h * 5);
        const auto [x1, y1] = polar(c, c, quarter ? 12.5 : 14.0, h * 5);
        r.draw_line(x0, y0, x1, y1, quarter ? 2.4 : 1.4, grey(0x30));
    }
    // Ten past ten.
    const auto [hx, hy] = polar(c, c, 9.5, 10 * 5 + 10.0 / 12 * 5);
    const auto [mx, my] = polar(c, c, 14.0, 10);
    r.draw_line(c, c, hx, hy, 3.0, grey(0x20));
    r.draw_line(c, c, mx, my, 2.2, grey(0x20));
    r.fill_ellipse(c, c, 2.2, 2.2, rgb(0xC8, 0x20, 0x20));
    return pic;
}

}  // namespace

platform::Picture dial() { return redrawable(draw_dial); }
platform::Picture alarm_indicator() { return redrawable(draw_alarm_indicator); }
platform::Picture hide_button() { return redrawable(draw_hide_button); }
platform::Picture close_button() { return redrawable(draw_close_button); }
platform::Picture knob() { return redrawable(draw_knob); }
platform::Picture program_icon(int size) {
    // Drawn on its 48-unit grid at the scale the size asks for, so every size is sharp.
    const double scale = size / 48.0;
    Picture pic = draw_program_icon(scale);
    pic.redraw = [scale](double finer) { return draw_program_icon(scale * finer); };
    return pic;
}

}  // namespace rc::artwork
