#pragma once
// The program's windows as overlays on a Wayland compositor with the layer shell
// (platform/wayland/overlay_surface.h), held for the Qt backend: each window's pending rectangles
// drawn with the same canvas as on X11 (surface_canvas) into the pixels the compositor is sent.
// Each window is a picture on one connection and an input window on another. The input connection
// is read on Qt's event loop as soon as anything comes, and the pointer's events are handed on once
// its dispatch has returned, so that a handler may open a modal loop. The pictures' connection is
// read on Qt's loop only while a window waits for the compositor, and otherwise when a window
// finds no buffer free (platform/wayland/overlay_surface.h): what the compositor answers a tick's
// picture with waits for a later tick rather than waking the program once more.
#include <QObject>
#include <QSocketNotifier>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/native.h"
#include "platform/wayland/display.h"
#include "platform/wayland/overlay_surface.h"

namespace rc::platform::qt {

class OverlayWindows {
public:
    // Two connections to the same compositor, one for the input windows and one for the pictures.
    OverlayWindows(std::unique_ptr<wayland::Display> input, std::unique_ptr<wayland::Display> pictures);
    ~OverlayWindows();
    OverlayWindows(const OverlayWindows&) = delete;
    OverlayWindows& operator=(const OverlayWindows&) = delete;

    bool has(NativeWindow window) const { return windows_.count(window) != 0; }
    // A window with an owner that is an overlay window is its companion.
    void create(NativeWindow window, NativeWindow owner, std::function<void(const PointerEvent&)> on_pointer,
                std::function<void(Canvas&, const PixelRect&)> on_paint);
    void destroy(NativeWindow window);
    void set_rect(NativeWindow window, const PixelRect& rect);
    void show(NativeWindow window, bool visible);
    bool visible(NativeWindow window) const;
    void set_outline(NativeWindow window, const WindowRegion& region);
    void set_above(NativeWindow window, bool above);
    void invalidate(NativeWindow window, const std::vector<PixelRect>& rects);
    // Draws what changed and sends it, every window with its companions together.
    void draw_changes();
    // draw_changes() once the event loop comes back, for a change made outside an event.
    void draw_later();

    std::optional<PixelPoint> cursor_position() const { return input_->pointer_position(); }
    std::vector<PixelRect> screens() const;
    // An output came, went or changed.
    std::function<void()> on_screens_changed;

private:
    struct Window {
        std::unique_ptr<wayland::OverlaySurface> surface;  // the picture
        std::unique_ptr<wayland::OverlaySurface> input;
        std::function<void(Canvas&, const PixelRect&)> on_paint;
        std::vector<PixelRect> pending;  // window pixels, not yet drawn; they may overlap
        int drawn_width = 0, drawn_height = 0;  // the device size the pixels were last drawn whole at
    };
    void draw(Window& window);
    void read_input();
    void read_pictures();
    void lost();
    // The pictures' connection is watched while a window waits for its compositor.
    void watch_pictures();
    void deliver_held_events();

    std::unique_ptr<wayland::Display> input_;
    std::unique_ptr<wayland::Display> pictures_;
    QSocketNotifier input_notifier_;
    QSocketNotifier pictures_notifier_;
    std::map<NativeWindow, std::unique_ptr<Window>> windows_;
    // The pointer's events and output changes, handed to the program once a dispatch has returned.
    std::deque<std::function<void()>> held_events_;
    bool posted_ = false;
    QObject context_;  // queued calls end with it
};

}  // namespace rc::platform::qt
