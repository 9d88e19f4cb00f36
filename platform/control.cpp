/*
 * Implements a window control's setters, repaint areas, hit test and painting. Every setter that
 * can change what shows goes through change(). change() collects the pixels the control covers
 * before and after the mutation and passes both sets to the owning form's repaint, so the old
 * place is erased and the new one drawn. Geometry is stored as floats in the form's scale unit and
 * multiplied by owner_.to_pixels() at each use. paint_bounds and paint_areas must cover at least
 * what paint draws, or old pixels stay on screen.
 */
#include "platform/control.h"

#include <algorithm>
#include <cmath>

#include "platform/form.h"

namespace rc::platform {

namespace {

// Gives the smallest whole-pixel rectangle holding the real-valued box, rounding left and top down
// and right and bottom up. A box with no width or height gives the empty rectangle, and so does
// one with a NaN edge, since every comparison with NaN is false. For example, (2.3, 4.0, 7.1, 9.5)
// gives {2, 4, 8, 10}.
PixelRect bounds_of(double l, double t, double r, double b) {
    if (!(r > l) || !(b > t)) return {};
    // Clamping first keeps the int conversion defined: converting a double outside the int range,
    // such as an infinite edge, is undefined behaviour.
    const double lim = 1e7;  // far beyond any screen, and safe to convert
    auto clampd = [&](double v) { return std::clamp(v, -lim, lim); };
    return {int(std::floor(clampd(l))), int(std::floor(clampd(t))), int(std::ceil(clampd(r))), int(std::ceil(clampd(b)))};
}

}  // namespace

Control::Control(Form& owner, std::string name, ControlKind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {
    // Lines and shapes start with a transparent back style, so a shape is filled only when
    // fill_style_ asks for it.
    if (kind_ == ControlKind::Line || kind_ == ControlKind::Shape) back_style_ = 0;
    if (kind_ == ControlKind::Label || kind_ == ControlKind::TextBox) fore_color_ = 0x000000;
}

// Calls paint_areas on the same vector before and after mutate, so the vector holds the old place
// and then the new one. Collecting only after mutate would leave the old pixels on screen. A
// hidden control, or one whose window is not loaded, paints nothing, so it is only mutated.
template <class F>
void Control::change(F&& mutate) {
    if (!visible_ || !owner_.loaded()) {
        mutate();
        return;
    }
    std::vector<PixelRect> areas;
    paint_areas(areas);
    mutate();
    paint_areas(areas);
    owner_.repaint(areas);
}

void Control::set_left(double v) {
    // The value is compared after conversion to float, the precision it is stored in, so a double
    // that rounds to the stored value causes no repaint.
    if (float(v) != left_) change([&] { left_ = float(v); });
}
void Control::set_top(double v) {
    if (float(v) != top_) change([&] { top_ = float(v); });
}
void Control::set_width(double v) {
    if (float(v) != width_) change([&] { width_ = float(v); });
}
void Control::set_height(double v) {
    if (float(v) != height_) change([&] { height_ = float(v); });
}
// Always repaints, because the new values are never compared with the old ones.
void Control::move(double l, double t, double w, double h) {
    change([&] {
        left_ = float(l);
        top_ = float(t);
        width_ = float(w);
        height_ = float(h);
    });
}
// The repaint is skipped only when all four ends are unchanged after float rounding.
void Control::set_line(double x1, double y1, double x2, double y2) {
    if (float(x1) == x1_ && float(y1) == y1_ && float(x2) == x2_ && float(y2) == y2_) return;
    change([&] {
        x1_ = float(x1);
        y1_ = float(y1);
        x2_ = float(x2);
        y2_ = float(y2);
    });
}

void Control::set_x1(double v) {
    if (float(v) != x1_) change([&] { x1_ = float(v); });
}
void Control::set_y1(double v) {
    if (float(v) != y1_) change([&] { y1_ = float(v); });
}
void Control::set_x2(double v) {
    if (float(v) != x2_) change([&] { x2_ = float(v); });
}
void Control::set_y2(double v) {
    if (float(v) != y2_) change([&] { y2_ = float(v); });
}

// Does not use change(). The areas are collected once, after visible_ flips, because paint_areas
// ignores visibility and covers the same pixels either way. Repainting them draws the control or
// shows what lies beneath it.
void Control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (!owner_.loaded()) return;
    std::vector<PixelRect> areas;
    paint_areas(areas);
    owner_.repaint(areas);
}

void Control::set_caption(std::string text) {
    if (text == caption_) return;
    change([&] { caption_ = std::move(text); });
}
void Control::set_back_style(int v) {
    if (v != back_style_) change([&] { back_style_ = v; });
}
void Control::set_border_style(int v) {
    if (v != border_style_) change([&] { border_style_ = v; });
}
void Control::set_border_width(int v) {
    if (v != border_width_) change([&] { border_width_ = v; });
}
void Control::set_back_color(std::uint32_t v) {
    if (v != back_color_) change([&] { back_color_ = v; });
}
void Control::set_fore_color(std::uint32_t v) {
    if (v != fore_color_) change([&] { fore_color_ = v; });
}
void Control::set_border_color(std::uint32_t v) {
    if (v != border_color_) change([&] { border_color_ = v; });
}
void Control::set_fill_color(std::uint32_t v) {
    if (v != fill_color_) change([&] { fill_color_ = v; });
}
void Control::set_fill_style(int v) {
    if (v != fill_style_) change([&] { fill_style_ = v; });
}
void Control::set_shape(int v) {
    if (v != shape_) change([&] { shape_ = v; });
}

// Always repaints, because pictures are not compared. The cached device copy is dropped so that a
// finer canvas gets a copy made from the new picture. For a picture box or an image, the size is
// set in the form's unit: with to_pixels() at 0.5, a 32-pixel-wide picture becomes 64 units wide.
void Control::set_picture(Picture p) {
    change([&] {
        picture_ = std::move(p);
        device_picture_.forget();
        if (kind_ == ControlKind::PictureBox || kind_ == ControlKind::Image) {
            const double per_pixel = 1.0 / owner_.to_pixels();
            width_ = float(picture_.width * per_pixel);
            height_ = float(picture_.height * per_pixel);
        }
    });
}

// Scales the geometry in place with no repaint, computing in double and rounding to float once per
// field. Both the box and the line ends are scaled whatever the kind.
void Control::rescale(double factor) {
    left_ = float(double(left_) * factor);
    top_ = float(double(top_) * factor);
    width_ = float(double(width_) * factor);
    height_ = float(double(height_) * factor);
    x1_ = float(double(x1_) * factor);
    y1_ = float(double(y1_) * factor);
    x2_ = float(double(x2_) * factor);
    y2_ = float(double(y2_) * factor);
}

// Appends to areas without clearing it; change() relies on this to collect before and after in one
// vector. Every kind but a line adds its one paint_bounds rectangle, skipped when empty.
void Control::paint_areas(std::vector<PixelRect>& areas) const {
    if (kind_ != ControlKind::Line) {
        const PixelRect r = paint_bounds();
        if (!r.empty()) areas.push_back(r);
        return;
    }
    // A line is covered by the boxes of short pieces of it: a hand turning by a second repaints a
    // narrow band along its old and new places, not the square its ends span. Pieces of 16 pixels
    // keep that band within a few pixels of the hand while a hand needs only a handful of boxes:
    // each box becomes a rectangle of the region the window system repaints, and every rectangle
    // costs the backends a clip and a copy.
    const double k = owner_.to_pixels();
    // The pad is half the line width plus one pixel: a width of 3 pads 2.5 pixels, and a width of
    // 0 or 1 pads 1.5.
    const double pad = std::max(1, border_width_) / 2.0 + 1.0;
    const double ax = x1_ * k, ay = y1_ * k, bx = x2_ * k, by = y2_ * k;
    const double length = std::hypot(bx - ax, by - ay);
    // An infinite or NaN end gives a non-finite length, and such a line adds no areas.
    if (!std::isfinite(length)) return;
    // One piece for every 16 pixels or part of them, between 1 and 4096 pieces. A 40-pixel line
    // gives ceil(2.5) = 3 pieces, and a zero-length line still gives one.
    const int pieces = int(std::clamp(std::ceil(length / 16.0), 1.0, 4096.0));
    for (int i = 0; i < pieces; ++i) {
        // Pieces cover equal fractions of the line and neighbouring pieces share an end, so their
        // padded boxes overlap and leave no gap.
        const double t0 = double(i) / pieces, t1 = double(i + 1) / pieces;
        const double x0 = ax + (bx - ax) * t0, y0 = ay + (by - ay) * t0;
        const double x1 = ax + (bx - ax) * t1, y1 = ay + (by - ay) * t1;
        const PixelRect r = bounds_of(std::min(x0, x1) - pad, std::min(y0, y1) - pad, std::max(x0, x1) + pad,
                                      std::max(y0, y1) + pad);
        if (!r.empty()) areas.push_back(r);
    }
}

// A line gives the padded box of its two ends, the same padding paint_areas uses for each piece.
// Every other kind gives its own box.
PixelRect Control::paint_bounds() const {
    const double k = owner_.to_pixels();
    if (kind_ == ControlKind::Line) {
        const double pad = std::max(1, border_width_) / 2.0 + 1.0;
        const double ax = x1_ * k, ay = y1_ * k, bx = x2_ * k, by = y2_ * k;
        return bounds_of(std::min(ax, bx) - pad, std::min(ay, by) - pad, std::max(ax, bx) + pad,
                         std::max(ay, by) + pad);
    }
    const double l = left_ * k, t = top_ * k;
    // A shape is widened on each side by half its border width, in integer division, plus one
    // pixel. A border width of 3 gives 1 + 1 = 2 pixels.
    const double extra = kind_ == ControlKind::Shape ? std::max(0, border_width_ / 2) + 1.0 : 0.0;
    return bounds_of(l - extra, t - extra, l + width_ * k + extra, t + height_ * k + extra);
}

// Only visible, enabled controls other than lines and shapes can be hit. The test is half-open: x
// equal to the right edge is outside. x and y are window pixels, while the box is converted from
// the form's unit.
bool Control::hit(double x, double y) const {
    if (!visible_ || !enabled_) return false;
    if (kind_ == ControlKind::Line || kind_ == ControlKind::Shape) return false;
    const double k = owner_.to_pixels();
    const double l = left_ * k, t = top_ * k;
    return x >= l && x < l + width_ * k && y >= t && y < t + height_ * k;
}

// At scale 1 the picture is drawn as it is. On a finer canvas, device_picture_ makes or reuses a
// copy at that scale; the member is mutable so this const method can keep the copy across paints.
void Control::draw_own_picture(Canvas& canvas, const PixelRect& box) const {
    if (picture_.empty()) return;
    const double scale = canvas.scale();
    if (scale == 1.0) canvas.draw_picture(picture_, box.left, box.top);
    else canvas.draw_device_picture(device_picture_.at(picture_, scale), box.left, box.top);
}

void Control::paint(Canvas& canvas) const {
    const double k = owner_.to_pixels();
    const double l = left_ * k, t = top_ * k, r = (left_ + width_) * k, b = (top_ + height_) * k;
    // Each edge is rounded to the nearest pixel on its own, so the box's width can differ by one
    // pixel from the rounded width.
    const PixelRect box{int(std::lround(l)), int(std::lround(t)), int(std::lround(r)), int(std::lround(b))};
    switch (kind_) {
    case ControlKind::Line:
        // Border style 3 draws the line dotted, and the line is at least one pixel wide.
        canvas.draw_line(x1_ * k, y1_ * k, x2_ * k, y2_ * k, argb_from_bgr(border_color_), std::max(1, border_width_),
                         border_style_ == 3);
        break;
    case ControlKind::Shape: {
        double sl = l, st = t, sr = r, sb = b;
        if (shape_ == 1 || shape_ == 3 || shape_ == 5) {  // the square kinds centre a square in the box
            // A 100 by 60 box gives a 60-pixel square, placed 20 pixels in from the left.
            const double s = std::min(r - l, b - t);
            sl = l + ((r - l) - s) / 2;
            st = t + ((b - t) - s) / 2;
            sr = sl + s;
            sb = st + s;
        }
        // The fill starts as none (0). An opaque back style fills with the back colour, and a
        // solid fill style then overrides it with the fill colour.
        std::uint32_t fill = 0;
        if (back_style_ == 1) fill = argb_from_bgr(back_color_);
        if (fill_style_ == 0) fill = argb_from_bgr(fill_color_);
        const std::uint32_t border = argb_from_bgr(border_color_);
        // Shapes 2 and 3 are ellipses, 3 drawn in the centred square. Every other value draws a
        // rectangle with a one-pixel frame, whatever the border width.
        if (shape_ == 2 || shape_ == 3) {
            canvas.fill_ellipse(sl, st, sr, sb, fill, border);
        } else {
            const PixelRect rect{int(std::lround(sl)), int(std::lround(st)), int(std::lround(sr)), int(std::lround(sb))};
            // A fill of 0 draws nothing, so what lies below shows through.
            if (fill) canvas.fill_rect(rect, fill);
            canvas.frame_rect(rect, border);
        }
        break;
    }
    case ControlKind::Label:
        if (back_style_ == 1) canvas.fill_rect(box, argb_from_bgr(back_color_));
        // A label's border is drawn in opaque black, not in border_color_.
        if (border_style_ == 1) canvas.frame_rect(box, 0xFF000000u);
        if (!caption_.empty()) canvas.draw_text(box, caption_, font_, argb_from_bgr(fore_color_));
        break;
    case ControlKind::Image:
        draw_own_picture(canvas, box);
        break;
    case ControlKind::PictureBox:
    // These kinds paint alike: back colour, a black frame, the picture at the top-left corner,
    // then the caption.
    case ControlKind::TextBox:
    case ControlKind::CommandButton:
        canvas.fill_rect(box, argb_from_bgr(back_color_));
        canvas.frame_rect(box, 0xFF000000u);
        draw_own_picture(canvas, box);
        if (!caption_.empty()) canvas.draw_text(box, caption_, font_, argb_from_bgr(fore_color_));
        break;
    }
}

}  // namespace rc::platform
