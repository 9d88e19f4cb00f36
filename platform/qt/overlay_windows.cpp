/*
 * Keeps each overlay window as a pair of surfaces, a picture on the pictures' connection and an
 * input window on the input connection, and sends every call of the program to both. Pointer
 * events and output changes are queued in held_events_ while a connection dispatches, and run only
 * after it returns; draw_changes() then commits every window. A picture is drawn when its surface
 * calls on_draw: draw() turns the pending window-pixel rectangles into device rectangles, paints
 * them through a SurfaceCanvas straight into the surface's pixels and marks them as damage. A
 * failed dispatch or flush ends the program through lost().
 */
#include "platform/qt/overlay_windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/qt/surface_canvas.h"
#include "platform/rect_union.h"

namespace rc::platform::qt {

OverlayWindows::OverlayWindows(std::unique_ptr<wayland::Display> input, std::unique_ptr<wayland::Display> pictures)
    : input_(std::move(input)),
      pictures_(std::move(pictures)),
      input_notifier_(input_->fd(), QSocketNotifier::Read),
      pictures_notifier_(pictures_->fd(), QSocketNotifier::Read) {
    // The input connection judges double clicks by Qt's own interval and distance, so overlays and
    // Qt's windows agree.
    const QStyleHints* hints = QGuiApplication::styleHints();
    input_->set_double_click(hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance());
    // On the pictures' connection an output change only refreshes each picture surface; the
    // program hears of it through the input connection below.
    pictures_->on_outputs_changed = [this] {
        for (auto& [id, w] : windows_) w->surface->outputs_changed();
    };
    input_->on_outputs_changed = [this] {
        // The pictures' connection has heard of it too, or is about to: its outputs are read now.
        if (!pictures_->dispatch()) return lost();
        for (auto& [id, w] : windows_) w->input->outputs_changed();
        // The program hears of it once the compositor's events have been read.
        held_events_.push_back([this] {
            if (on_screens_changed) on_screens_changed();
        });
    };
    // Both notifiers are connected through context_, so their handlers stop once this object is
    // gone.
    QObject::connect(&input_notifier_, &QSocketNotifier::activated, &context_, [this] { read_input(); });
    QObject::connect(&pictures_notifier_, &QSocketNotifier::activated, &context_, [this] { read_pictures(); });
    // Off until watch_pictures() finds a picture surface waiting for the compositor.
    pictures_notifier_.setEnabled(false);
}

OverlayWindows::~OverlayWindows() {
    // The windows go first, and the flushes after them, while both connections still exist.
    windows_.clear();
    input_->flush();
    pictures_->flush();
}

void OverlayWindows::lost() {
    std::fprintf(stderr, "roundclock: the Wayland compositor closed the connection\n");
    // The notifiers are turned off because exit() only ends the loop once control returns to it,
    // and a dead socket would keep waking it until then.
    input_notifier_.setEnabled(false);
    pictures_notifier_.setEnabled(false);
    QCoreApplication::exit(1);
}

void OverlayWindows::read_input() {
    if (!input_->dispatch()) return lost();
    // Runs the handlers queued during the dispatch, then sends what they changed.
    deliver_held_events();
}

void OverlayWindows::read_pictures() {
    if (!pictures_->dispatch()) return lost();
    // The dispatch may have answered every waiting surface, so whether to keep watching is decided
    // anew.
    watch_pictures();
}

void OverlayWindows::watch_pictures() {
    const bool awaiting = std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second->surface->awaiting(); });
    pictures_notifier_.setEnabled(awaiting);
}

void OverlayWindows::deliver_held_events() {
    // One at a time from the front: a handler's modal loop may read more meanwhile.
    while (!held_events_.empty()) {
        // Taken off the queue before it runs, so that a nested loop that delivers again does not
        // run the same entry twice.
        auto next = std::move(held_events_.front());
        held_events_.pop_front();
        next();
    }
    // Only once the queue is empty, so that every change the handlers made is sent together.
    draw_changes();
}

void OverlayWindows::create(NativeWindow window, NativeWindow owner,
                            std::function<void(const PointerEvent&)> on_pointer,
                            std::function<void(Canvas&, const PixelRect&)> on_paint) {
    auto found = windows_.find(owner);
    // The owner counts only when it is itself an overlay; then the new picture hangs on the
    // owner's picture and the new input window on the owner's input window.
    const bool companion = found != windows_.end();
    auto w = std::make_unique<Window>();
    using wayland::OverlaySurface;
    w->surface = std::make_unique<OverlaySurface>(*pictures_, companion ? found->second->surface.get() : nullptr,
                                                  OverlaySurface::Role::Picture);
    w->input = std::make_unique<OverlaySurface>(*input_, companion ? found->second->input.get() : nullptr,
                                                OverlaySurface::Role::Input);
    w->on_paint = std::move(on_paint);
    w->input->on_pointer_event = [this, on_pointer = std::move(on_pointer)](const PointerEvent& event) {
        // The event is copied into the queue and handed on only after the dispatch has returned,
        // as the header requires for modal loops.
        held_events_.push_back([on_pointer, event] { on_pointer(event); });
    };
    // The Window stays where it is when its unique_ptr moves into the map, so the address the
    // callback holds remains valid as long as the surface that holds the callback.
    Window* raw = w.get();
    w->surface->on_draw = [this, raw] { draw(*raw); };
    windows_[window] = std::move(w);
}

void OverlayWindows::destroy(NativeWindow window) {
    windows_.erase(window);
}

void OverlayWindows::set_rect(NativeWindow window, const PixelRect& rect) {
    if (auto it = windows_.find(window); it != windows_.end()) {
        it->second->surface->set_rect(rect);
        it->second->input->set_rect(rect);
    }
}

void OverlayWindows::show(NativeWindow window, bool visible) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    Window& w = *it->second;
    // A drawn width of 0 never matches a real one, since draw() returns on a width of 0 or less,
    // so the next draw repaints the whole window.
    if (visible && !w.surface->visible()) w.drawn_width = 0;  // drawn whole when shown again
    w.surface->set_visible(visible);
    w.input->set_visible(visible);
}

bool OverlayWindows::visible(NativeWindow window) const {
    auto it = windows_.find(window);
    return it != windows_.end() && it->second->surface->visible();
}

void OverlayWindows::set_outline(NativeWindow window, const WindowRegion& region) {
    if (auto it = windows_.find(window); it != windows_.end()) {
        it->second->surface->set_outline(region);
        it->second->input->set_outline(region);
    }
}

void OverlayWindows::set_above(NativeWindow window, bool above) {
    if (auto it = windows_.find(window); it != windows_.end()) {
        it->second->surface->set_above(above);
        it->second->input->set_above(above);
    }
}

void OverlayWindows::invalidate(NativeWindow window, const std::vector<PixelRect>& rects) {
    auto it = windows_.find(window);
    // A hidden window is drawn whole when it is shown again.
    if (it == windows_.end() || !it->second->surface->visible()) return;
    it->second->pending.insert(it->second->pending.end(), rects.begin(), rects.end());
}

void OverlayWindows::draw_later() {
    // Many calls before the loop comes back queue a single draw_changes().
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            posted_ = false;
            draw_changes();
        },
        Qt::QueuedConnection);
}

void OverlayWindows::draw_changes() {
    const bool short_of_buffers =
        std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second->surface->short_of_buffers(); });
    // With a surface short of buffers, the pictures' connection is read first, so that buffers the
    // compositor has given back are known before the commits.
    if (short_of_buffers && !pictures_->dispatch()) return lost();
    // Commits come from the windows of their own; each draws itself (on_draw) before its pixels go.
    for (auto& [id, w] : windows_) {
        w->surface->commit();
        w->input->commit();
    }
    if (!pictures_->flush() || !input_->flush()) return lost();
    // The commits may have left surfaces waiting for the compositor.
    watch_pictures();
}

void OverlayWindows::draw(Window& w) {
    wayland::OverlaySurface& surface = *w.surface;
    if (!surface.visible() || !w.on_paint) return;
    const int width = surface.device_width(), height = surface.device_height();
    std::uint32_t* bits = surface.pixels();
    if (width <= 0 || height <= 0) return;
    // The whole window in window pixels: 300 by 200 device pixels at scale 2 give {0, 0, 150,
    // 100}.
    const PixelRect whole{0, 0, width / surface.scale(), height / surface.scale()};
    if (width != w.drawn_width || height != w.drawn_height) {
        // New pixels (a new size or scale, or shown again): all of them.
        w.drawn_width = width;
        w.drawn_height = height;
        w.pending = {whole};
    }
    if (w.pending.empty()) return;
    PixelRect bounds;
    const double k = surface.scale();
    std::vector<PixelRect> device;
    // Each rectangle is widened outward to whole device pixels and cut to the buffer: at 1.5, {3,
    // 3, 5, 5} becomes {4, 4, 8, 8}, since 4.5 is floored and 7.5 is ceiled.
    for (const PixelRect& r : w.pending) {
        bounds = unite(bounds, r);
        device.push_back(intersect({int(std::floor(r.left * k)), int(std::floor(r.top * k)), int(std::ceil(r.right * k)),
                                    int(std::ceil(r.bottom * k))},
                                   {0, 0, width, height}));
    }
    w.pending.clear();
    // An empty result paints and damages nothing.
    const std::vector<PixelRect> bands = banded_union(device);
    if (bands.empty()) return;
    {
        // The image writes into the surface's own pixels, four bytes a pixel with no row padding;
        // the block ends the canvas and the image before the damage is sent.
        QImage image(reinterpret_cast<uchar*>(bits), width, height, width * 4, QImage::Format_RGB32);
        SurfaceCanvas canvas(image, bands, k);
        w.on_paint(canvas, intersect(bounds, whole));
    }
    surface.damage(bands);
}

std::vector<PixelRect> OverlayWindows::screens() const {
    std::vector<PixelRect> all;
    // The outputs as the input connection knows them.
    for (const wayland::Output* o : input_->outputs()) all.push_back(o->rect);
    return all;
}

}  // namespace rc::platform::qt
