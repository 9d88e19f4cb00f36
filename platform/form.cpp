/*
 * Implements a window: loading it into a native window, its position and size in whole pixels, its
 * controls, timers and menus, its painted background, and pointer dispatch. Positions and sizes
 * given in twips become pixels kept in rect_, and they reach the native window only while it is
 * loaded. Each picture painted on the window is drawn into a persistent background and also kept
 * as a layer, so the background can be rebuilt sharp at a finer device scale. A paint draws the
 * background and then the visible controls in z order, while pointer hits test that order from the
 * front.
 */
#include "platform/form.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "platform/canvas.h"
#include "platform/device_picture.h"
#include "platform/raster.h"
#include "platform/runtime.h"

namespace rc::platform {

namespace {

int twips_to_pixels(double twips) { return round_to_int32(twips / double(kTwipsPerPixel)); }

}  // namespace

Form::Form(Runtime& runtime, std::string name, int client_width_px, int client_height_px, NativeWindow owner)
    : runtime_(runtime), name_(std::move(name)), owner_(owner), rect_{0, 0, client_width_px, client_height_px} {}

Form::~Form() { unload(); }

// Does nothing when already loaded. The native window is created and attached first, then its
// rectangle and timers are applied, and Form_Load runs last, once all of that exists. Loading does
// not show the window.
void Form::load() {
    if (loaded()) return;
    native_ = runtime_.native().create_window(name_, owner_);
    runtime_.attach(*this);
    apply_rect();
    for (auto& timer : timers_) timer->attach();
    Form_Load();
}

// Undoes load in reverse order. Timers are detached and any capture held by an unreleased press is
// let go before the native window is destroyed. Controls, timers and the background are kept.
void Form::unload() {
    if (!loaded()) return;
    for (auto& timer : timers_) timer->detach();
    if (pressed_) runtime_.native().capture_pointer(native_, false);
    pressed_ = false;
    runtime_.native().destroy_window(native_);
    runtime_.detach(*this);
    native_ = 0;
    visible_ = false;
}

void Form::apply_rect() {
    if (loaded()) runtime_.native().set_window_rect(native_, rect_);
}

void Form::set_left(double twips) {
    const int x = twips_to_pixels(twips);
    // Moves the window without resizing it: right moves with left, keeping the width.
    rect_ = {x, rect_.top, x + rect_.width(), rect_.bottom};
    apply_rect();
}

void Form::set_top(double twips) {
    const int y = twips_to_pixels(twips);
    rect_ = {rect_.left, y, rect_.right, y + rect_.height()};
    apply_rect();
}

void Form::set_width(double twips) {
    // A negative width is clamped to 0, and left stays where it is.
    rect_.right = rect_.left + std::max(0, twips_to_pixels(twips));
    apply_rect();
}

void Form::set_height(double twips) {
    rect_.bottom = rect_.top + std::max(0, twips_to_pixels(twips));
    apply_rect();
}

void Form::center_on_screen() {
    const PixelRect screen = runtime_.native().screen_rect();
    const int w = rect_.width(), h = rect_.height();
    // Integer halving puts an odd leftover pixel on the right: a 101-pixel gap leaves 50 pixels on
    // the left.
    const int x = screen.left + (screen.width() - w) / 2;
    const int y = screen.top + (screen.height() - h) / 2;
    rect_ = {x, y, x + w, y + h};
    apply_rect();
}

void Form::show() {
    // visible_ is recorded even while unloaded.
    visible_ = true;
    if (loaded()) runtime_.native().show_window(native_, true);
}

void Form::hide() {
    visible_ = false;
    if (loaded()) runtime_.native().show_window(native_, false);
}

void Form::switch_to_pixels() {
    // Converts every control's geometry from twips to pixels once; later calls do nothing, and
    // there is no way back.
    if (pixel_scale_) return;
    for (auto& control : controls_) control->rescale(1.0 / double(kTwipsPerPixel));
    pixel_scale_ = true;
}

Control* Form::find_control(const std::string& name) const {
    // A linear search in creation order, so the first control with that name wins when names
    // repeat.
    for (auto& control : controls_)
        if (control->name() == name) return control.get();
    return nullptr;
}

Timer* Form::find_timer(const std::string& name) const {
    for (auto& timer : timers_)
        if (timer->name() == name) return timer.get();
    return nullptr;
}

MenuItem* Form::find_menu(const std::string& name) const {
    for (auto& menu : menus_)
        if (MenuItem* found = menu->find(name)) return found;
    return nullptr;
}

void Form::bring_to_front(Control& control) {
    auto it = std::find(z_order_.begin(), z_order_.end(), &control);
    // A control not in the list, or already on top, is left as it is and not repainted.
    if (it == z_order_.end() || it + 1 == z_order_.end()) return;
    z_order_.erase(it);
    z_order_.push_back(&control);
    if (control.visible()) repaint({control.paint_bounds()});
}

Control& Form::add_control(std::string name, ControlKind kind) {
    // unique_ptr keeps each Control at a fixed address as the vector grows; the raw pointers in
    // z_order_ and press_target_ depend on that. New controls go on top.
    controls_.push_back(std::make_unique<Control>(*this, std::move(name), kind));
    z_order_.push_back(controls_.back().get());
    return *controls_.back();
}

Timer& Form::add_timer(std::string name, int interval_ms, bool enabled, TimerAlignment alignment) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name), interval_ms, enabled, alignment));
    return *timers_.back();
}

MenuItem& Form::add_menu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
    return *menus_.back();
}

void Form::set_picture(Picture picture) {
    // Replaces everything painted so far. The background is remade in the back colour, at least as
    // large as both the window and the picture. The picture becomes the only layer, and a
    // device_scale_ of 0 marks the device copy as stale.
    picture_ = std::make_shared<const Picture>(std::move(picture));
    const Picture& p = *picture_;
    // The persistent background starts from the window's colour and picture.
    const int w = std::max({rect_.width(), p.width, 1});
    const int h = std::max({rect_.height(), p.height, 1});
    background_ = Picture(w, h, argb_from_bgr(back_color_));
    background_.opaque = true;
    layers_.clear();
    device_scale_ = 0;
    if (!p.empty()) {
        Raster(background_).draw_picture(p, 0, 0, p.width, p.height, {0, 0, p.width, p.height});
        layers_.push_back({picture_, 0, 0, double(p.width), double(p.height), 0, 0, double(p.width), double(p.height)});
    }
    repaint({{0, 0, rect_.width(), rect_.height()}});
}

void Form::paint_picture(const Picture& picture, double dx, double dy, double dw, double dh, double sx, double sy,
                         double sw, double sh) {
    if (picture.empty() || !(dw > 0) || !(dh > 0) || !(sw > 0) || !(sh > 0)) return;
    // The destination may reach beyond the window; the background only needs to hold what can show.
    const PixelRect screen = runtime_.native().screen_rect();
    // The size needed is capped at the larger of the window and the screen, so a huge or far-off
    // destination cannot grow the background without bound. It is never less than one pixel.
    const double limit_w = std::max(rect_.width(), screen.width()), limit_h = std::max(rect_.height(), screen.height());
    const int need_w = int(std::clamp(std::ceil(dx + dw), 1.0, limit_w));
    const int need_h = int(std::clamp(std::ceil(dy + dh), 1.0, limit_h));
    // The background only grows: the old pixels stay at the top-left, and the new part is filled
    // with the back colour.
    if (background_.width < need_w || background_.height < need_h) {
        Picture grown(std::max(background_.width, need_w), std::max(background_.height, need_h),
                      argb_from_bgr(back_color_));
        if (!background_.empty())
            Raster(grown).draw_picture(background_, 0, 0, background_.width, background_.height,
                                       {0, 0, background_.width, background_.height});
        grown.opaque = true;
        background_ = std::move(grown);
    }
    // Clamped before rounding, so lround and the int conversion stay in range for any destination.
    const PixelRect dest{int(std::lround(std::clamp(dx, -1e7, 1e7))), int(std::lround(std::clamp(dy, -1e7, 1e7))),
                         int(std::lround(std::clamp(dx + dw, -1e7, 1e7))),
                         int(std::lround(std::clamp(dy + dh, -1e7, 1e7)))};
    Raster(background_).draw_picture(picture, sx, sy, sw, sh, dest);
    // The window's own picture keeps its shared pointer. Any other picture is copied into a new
    // shared one, so the layer does not depend on the caller's picture staying alive.
    layers_.push_back({&picture == picture_.get() ? picture_ : std::make_shared<const Picture>(picture), sx, sy, sw,
                       sh, dx, dy, dw, dh});
    device_scale_ = 0;
    repaint({dest});
}

const Picture& Form::device_background(double scale) const {
    // The device background is rebuilt from the layers, not from background_'s pixels, whenever
    // the scale or the visible size changes. It covers only the part of the background inside the
    // window.
    const int w = std::min(background_.width, rect_.width()), h = std::min(background_.height, rect_.height());
    if (scale == device_scale_ && w == device_width_ && h == device_height_) return device_background_;
    device_background_ = Picture(std::max(1, device_pixels(w, scale)), std::max(1, device_pixels(h, scale)),
                                 argb_from_bgr(back_color_));
    device_background_.opaque = true;
    // Each edge is placed on the device grid on its own, so layers that meet in window pixels also
    // meet in device pixels.
    const auto edge = [scale](double v) { return device_pixels(std::clamp(v, -1e7, 1e7), scale); };
    // Layers are replayed in the order they were painted, so later ones cover earlier ones, just
    // as on background_.
    for (const BackgroundLayer& layer : layers_) {
        const PixelRect dest{edge(layer.dx), edge(layer.dy), edge(layer.dx + layer.dw), edge(layer.dy + layer.dh)};
        draw_picture_sharp(device_background_, *layer.picture, layer.sx, layer.sy, layer.sw, layer.sh, dest);
    }
    device_scale_ = scale;
    device_width_ = w;
    device_height_ = h;
    return device_background_;
}

void Form::set_region(WindowRegion region) {
    region_ = std::move(region);
    if (loaded()) runtime_.native().set_window_region(native_, *region_);
}

void Form::repaint(const std::vector<PixelRect>& areas) {
    if (!loaded()) return;
    // Areas are cut to the client area; nothing is sent when every area falls outside it.
    const PixelRect client{0, 0, rect_.width(), rect_.height()};
    std::vector<PixelRect> inside;
    inside.reserve(areas.size());
    for (const PixelRect& area : areas) {
        const PixelRect r = intersect(area, client);
        if (!r.empty()) inside.push_back(r);
    }
    if (!inside.empty()) runtime_.native().invalidate(native_, inside);
}

void Form::paint(Canvas& canvas, const PixelRect& dirty) const {
    (void)dirty;  // the backends clip; painting every control is cheap next to the pixels it costs
    if (!background_.empty()) {
        // A background smaller than the window, as after the window grows, gets the back colour
        // filled under it first.
        if (background_.width < rect_.width() || background_.height < rect_.height())
            canvas.fill_rect({0, 0, rect_.width(), rect_.height()}, argb_from_bgr(back_color_));
        if (canvas.scale() == 1.0) canvas.draw_picture(background_, 0, 0);
        else if (!rect_.empty()) canvas.draw_device_picture(device_background(canvas.scale()), 0, 0);
    } else {
        canvas.fill_rect({0, 0, rect_.width(), rect_.height()}, argb_from_bgr(back_color_));
        if (!picture_->empty()) canvas.draw_picture(*picture_, 0, 0);
    }
    for (const Control* control : z_order_)
        if (control->visible()) control->paint(canvas);
}

Control* Form::hit_control(double x, double y) const {
    // Searched from the front, so the topmost control that is hit wins.
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it)
        if ((*it)->hit(x, y)) return *it;
    return nullptr;
}

MouseArgs Form::args_for(Control* target, const PointerEvent& event) const {
    // Converts window pixels to the form's scale unit and, for a control, makes them relative to
    // its left and top.
    const double per_pixel = 1.0 / to_pixels();
    MouseArgs args{event.button, event.x * per_pixel, event.y * per_pixel};
    if (target) {
        args.x -= target->left();
        args.y -= target->top();
    }
    return args;
}

void Form::fire_down(Control* target, const MouseArgs& args) {
    if (target) {
        if (target->on_mouse_down) target->on_mouse_down(args);
    } else if (on_mouse_down) {
        on_mouse_down(args);
    }
}

void Form::fire_move(Control* target, const MouseArgs& args) {
    if (target) {
        if (target->on_mouse_move) target->on_mouse_move(args);
    } else if (on_mouse_move) {
        on_mouse_move(args);
    }
}

void Form::fire_up(Control* target, const MouseArgs& args) {
    if (target) {
        if (target->on_mouse_up) target->on_mouse_up(args);
    } else if (on_mouse_up) {
        on_mouse_up(args);
    }
}

// An event goes to the control under the pointer, or to the window when there is none. Between a
// press and its release the pointer is captured, and moves and the release go to the press's
// target even when the pointer is off it.
void Form::dispatch_pointer(const PointerEvent& event) {
    if (!loaded()) return;
    using Kind = PointerEvent::Kind;
    switch (event.kind) {
    case Kind::Move: {
        Control* target = pressed_ ? press_target_ : hit_control(event.x, event.y);
        fire_move(target, args_for(target, event));
        break;
    }
    case Kind::Down:
    case Kind::DoubleClick: {
        if (pressed_) break;  // a second button while one is held belongs to the same press
        Control* target = hit_control(event.x, event.y);
        pressed_ = true;
        press_target_ = target;
        // A double click fires only on_dbl_click, not mouse down, and its release fires mouse up
        // but no click.
        press_was_double_ = event.kind == Kind::DoubleClick;
        runtime_.native().capture_pointer(native_, true);
        if (press_was_double_) {
            if (target) {
                if (target->on_dbl_click) target->on_dbl_click();
            } else if (on_dbl_click) {
                on_dbl_click();
            }
        } else {
            fire_down(target, args_for(target, event));
        }
        break;
    }
    case Kind::Up: {
        if (!pressed_) break;
        Control* target = press_target_;
        const bool was_double = press_was_double_;
        // The press state is cleared and the capture released before the handler runs, so a
        // handler that starts a new press or unloads the form finds the form idle.
        pressed_ = false;
        press_target_ = nullptr;
        runtime_.native().capture_pointer(native_, false);
        const MouseArgs args = args_for(target, event);
        fire_up(target, args);
        // The up handler may have unloaded the window; then no click follows.
        if (was_double || !loaded()) break;
        // A release over what took the press completes a click.
        const bool over = target ? target->hit(event.x, event.y)
                                 : (event.x >= 0 && event.y >= 0 && event.x < rect_.width() && event.y < rect_.height() &&
                                    (!region_ || region_->mask.contains(event.x, event.y)));
        if (!over) break;
        if (target) {
            if (target->on_click) target->on_click();
        } else if (on_click) {
            on_click();
        }
        break;
    }
    }
}

}  // namespace rc::platform
