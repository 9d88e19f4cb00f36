#pragma once
// A top-level window of the program with its controls, timers and menus. Its own position and
// size are screen twips; windows stand on whole pixels, so they read back as pixels times 15.
// Control coordinates are twips until the window switches to pixels, and pixels from then on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/menu.h"
#include "platform/native.h"
#include "platform/region.h"
#include "platform/timer.h"

namespace rc::platform {

class Runtime;

// A window procedure: the program may replace a window's procedure and pass messages on to the
// one it replaced. An empty procedure is the platform's default handling.
using WindowProc = std::function<std::intptr_t(NativeWindow, std::uint32_t, std::uintptr_t, std::intptr_t)>;

class Form {
public:
    // OWNER: the window this one is a companion of, seen only where it is (0: a window of its own).
    Form(Runtime& runtime, std::string name, int client_width_px, int client_height_px, NativeWindow owner = 0);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // Creates the native window and runs the load handler. Called once, by whoever first refers
    // to the window.
    void load();
    // Destroys the native window and stops its timers; the object itself is freed later by its
    // owner, never while one of its handlers may still be running.
    void unload();
    bool loaded() const { return native_ != 0; }
    NativeWindow hwnd() const { return native_; }

    // Screen position and size in twips.
    double left() const { return double(rect_.left) * 15.0; }
    double top() const { return double(rect_.top) * 15.0; }
    double width() const { return double(rect_.width()) * 15.0; }
    double height() const { return double(rect_.height()) * 15.0; }
    void set_left(double twips);
    void set_top(double twips);
    void set_width(double twips);
    void set_height(double twips);
    const PixelRect& pixel_rect() const { return rect_; }
    void center_on_screen();

    bool visible() const { return visible_; }
    void show();
    void hide();

    int border_style() const { return border_style_; }
    void set_border_style(int style) { border_style_ = style; }

    bool pixel_scale() const { return pixel_scale_; }
    void switch_to_pixels();
    // Factor from the control unit to pixels (1/15 in twips, 1 in pixels).
    double to_pixels() const { return pixel_scale_ ? 1.0 : 1.0 / 15.0; }

    // Controls in creation order, which is also the order the region builder visits them.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }
    Control* find_control(const std::string& name) const;
    Timer* find_timer(const std::string& name) const;
    MenuItem* find_menu(const std::string& name) const;
    // Painting order, back to front.
    void bring_to_front(Control& control);

    // The window's picture, shown from its top-left corner at its own size, and the persistent
    // background image that pictures are drawn into.
    void set_picture(Picture picture);
    const Picture& picture() const { return *picture_; }
    // Draws the source rectangle (pixels of `picture`) scaled into the destination rectangle
    // (window pixels) of the persistent background.
    void paint_picture(const Picture& picture, double dx, double dy, double dw, double dh, double sx, double sy,
                       double sw, double sh);
    const Picture& background() const { return background_; }
    // The background's part inside the window, made for a canvas with `scale` device pixels per
    // window pixel from the pictures drawn into it, each at that resolution.
    const Picture& device_background(double scale) const;

    void set_region(WindowRegion region);
    const std::optional<WindowRegion>& region() const { return region_; }

    std::uint32_t back_color() const { return back_color_; }

    // Called by controls whose look changed: repaints what they covered and what they cover now.
    void repaint(const std::vector<PixelRect>& areas);
    // Draws everything that falls into `dirty`.
    void paint(Canvas& canvas, const PixelRect& dirty) const;
    // Pointer input from the backend, in window pixels: hit-tested, captured and turned into
    // press, move, release, click and double-click handlers.
    void dispatch_pointer(const PointerEvent& event);

    WindowProc window_proc;

    std::function<void(const MouseArgs&)> on_mouse_down;
    std::function<void(const MouseArgs&)> on_mouse_move;
    std::function<void(const MouseArgs&)> on_mouse_up;
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    // The screens changed (one came or went, or took another size).
    std::function<void()> on_screens_changed;

protected:
    virtual void Form_Load() {}

    Control& add_control(std::string name, ControlKind kind);
    Timer& add_timer(std::string name, int interval_ms, bool enabled,
                     TimerAlignment alignment = TimerAlignment::None);
    MenuItem& add_menu(std::string name, std::string caption);

private:
    Control* hit_control(double x, double y) const;
    void fire_down(Control* target, const MouseArgs& args);
    void fire_move(Control* target, const MouseArgs& args);
    void fire_up(Control* target, const MouseArgs& args);
    MouseArgs args_for(Control* target, const PointerEvent& event) const;
    void apply_rect();

    Runtime& runtime_;
    std::string name_;
    NativeWindow owner_ = 0;
    NativeWindow native_ = 0;
    PixelRect rect_;
    bool visible_ = false;
    int border_style_ = 0;
    bool pixel_scale_ = false;
    std::uint32_t back_color_ = kButtonFaceColour;
    // A picture drawn into the background, kept so that a finer canvas can have the background made
    // again at its own resolution. Destination in window pixels.
    struct BackgroundLayer {
        std::shared_ptr<const Picture> picture;
        double sx, sy, sw, sh;
        double dx, dy, dw, dh;
    };

    std::shared_ptr<const Picture> picture_ = std::make_shared<const Picture>();
    Picture background_;
    std::vector<BackgroundLayer> layers_;
    mutable Picture device_background_;
    mutable double device_scale_ = 0;  // 0: device_background_ is out of date
    mutable int device_width_ = 0, device_height_ = 0;  // the window pixels it covers
    std::optional<WindowRegion> region_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> z_order_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<MenuItem>> menus_;

    // The press in progress: its target (nullptr: the window itself) and whether it was the second
    // press of a double click, whose release is no click.
    bool pressed_ = false;
    Control* press_target_ = nullptr;
    bool press_was_double_ = false;
};

}  // namespace rc::platform
