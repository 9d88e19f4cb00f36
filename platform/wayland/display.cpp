/*
 * Connects to the compositor, binds the globals the overlay windows need, and keeps a list of
 * outputs with their logical rectangles. It also turns the seat's pointer events into
 * PointerEvents for the window they happened on. A registry listener binds globals as they are
 * announced. Each output's wl_output and xdg-output events build its rectangle, and its done event
 * marks it ready and calls on_outputs_changed. Pointer events are looked up in targets_ by
 * surface. While a button is held and a relative pointer exists, the layout position comes from
 * summed relative motion instead of the compositor's surface positions. connect() needs two
 * roundtrips: one for the globals, and one for what the outputs then tell.
 */
#include "platform/wayland/display.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace rc::platform::wayland {

namespace {

// Versions asked for: the least that has every request and event used here.
constexpr std::uint32_t kCompositorVersion = 4;  // damage_buffer
constexpr std::uint32_t kOutputVersion = 2;      // scale, done
constexpr std::uint32_t kSeatVersion = 5;
// Only the least version accepted in global; the bind there asks for up to 3.
constexpr std::uint32_t kLayerShellVersion = 2;  // set_layer
constexpr std::uint32_t kXdgOutputVersion = 2;

template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
        std::uint32_t wanted) {
    // The compositor's own version is used when it is lower than the wanted one: offered 3, wanted
    // 5 binds version 3.
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// Valid only for listeners registered with a Display as their data; output listeners carry an
// Output and use output_of.
Display& self(void* data) { return *static_cast<Display*>(data); }
Output& output_of(void* data) { return *static_cast<Output*>(data); }

// Distance from a point to a rectangle, squared; 0 inside.
long long distance_squared(const PixelRect& r, PixelPoint p) {
    // Right and bottom are exclusive. With left 0 and right 100, x = 100 gives dx 1, x = 105 gives
    // 6, and x = -3 gives 3.
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

}  // namespace

// Static tables, because the library keeps pointers to listeners for as long as their objects
// live; as a friend, the lambdas reach Display's private members.
struct Listeners {
    static constexpr wl_registry_listener registry{Display::global, Display::global_remove};

    static constexpr wl_output_listener output{
        // geometry: the place in the layout where no xdg-output tells a better one
        [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
           const char*, const char*, std::int32_t) {
            Output& o = output_of(data);
            // Moves the rectangle and keeps its size; once an xdg-output is attached, it alone
            // places the output.
            if (!o.xdg) o.rect = {x, y, x + o.rect.width(), y + o.rect.height()};
        },
        // mode: the current mode's size in device pixels, the logical size where no xdg-output tells it
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
            Output& o = output_of(data);
            if (o.xdg || !(flags & WL_OUTPUT_MODE_CURRENT)) return;
            // Divides by the scale known when the mode arrives: 3840×2160 at scale 2 gives
            // 1920×1080.
            const int scale = std::max(o.scale, 1);
            o.rect.right = o.rect.left + width / scale;
            o.rect.bottom = o.rect.top + height / scale;
        },
        // done: everything told about the output holds now
        [](void* data, wl_output*) {
            Output& o = output_of(data);
            // An output stays out of outputs() until some event has given it a nonzero size.
            o.ready = !o.rect.empty();
            if (o.display->on_outputs_changed) o.display->on_outputs_changed();
        },
        // scale
        [](void* data, wl_output*, std::int32_t factor) { output_of(data).scale = std::max(factor, 1); },
        // name and description (version 4) are not asked for
        nullptr,
        nullptr,
    };

    static constexpr zxdg_output_v1_listener xdg_output{
        [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
            Output& o = output_of(data);
            // The xdg-output's logical position replaces any from geometry and keeps the size.
            o.rect = {x, y, x + o.rect.width(), y + o.rect.height()};
        },
        [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
            Output& o = output_of(data);
            o.rect.right = o.rect.left + width;
            o.rect.bottom = o.rect.top + height;
        },
        // done (before version 3, where wl_output's done stands for it)
        [](void* data, zxdg_output_v1*) {
            Output& o = output_of(data);
            // Same rule as wl_output's done: not ready while the rectangle is empty.
            o.ready = !o.rect.empty();
            if (o.display->on_outputs_changed) o.display->on_outputs_changed();
        },
        [](void*, zxdg_output_v1*, const char*) {},
        [](void*, zxdg_output_v1*, const char*) {},
    };

    static constexpr zwp_relative_pointer_v1_listener relative_pointer{
        [](void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t,
           wl_fixed_t) { self(data).pointer_moved_by(wl_fixed_to_double(dx), wl_fixed_to_double(dy)); },
    };

    static constexpr wl_seat_listener seat{
        [](void* data, wl_seat*, std::uint32_t capabilities) { self(data).seat_capabilities(capabilities); },
        [](void*, wl_seat*, const char*) {},
    };

    static constexpr wl_pointer_listener pointer{
        // enter
        [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
            Display& d = self(data);
            d.pointer_at(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
            // The enter serial is the one set_cursor must pass, so the cursor is set again at each
            // enter.
            d.set_cursor(serial);
        },
        // leave
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
            Display& d = self(data);
            // Forgets the window and any hold, so a release elsewhere does not reach a target and
            // the next press starts a fresh hold.
            d.pointer_surface_ = nullptr;
            d.buttons_held_ = 0;
            d.held_at_.reset();
        },
        // motion
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
            Display& d = self(data);
            // A held pointer is followed by its relative motion where the compositor sends it.
            if (d.held_at_) return;
            // Motion carries no surface: it belongs to the one from the last enter.
            d.pointer_at(d.pointer_surface_, wl_fixed_to_double(x), wl_fixed_to_double(y));
        },
        // button
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t time, std::uint32_t button, std::uint32_t state) {
            self(data).pointer_button(time, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
        },
        // axis, frame, axis_source, axis_stop, axis_discrete: the clock has no use for a wheel
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    };
};

std::unique_ptr<Display> Display::connect() {
    // On any failure below, the unique_ptr deletes d, and the destructor disconnects whatever was
    // connected.
    std::unique_ptr<Display> d(new Display);
    d->display_ = wl_display_connect(nullptr);
    if (!d->display_) return nullptr;
    d->registry_ = wl_display_get_registry(d->display_);
    wl_registry_add_listener(d->registry_, &Listeners::registry, d.get());
    // The globals, then what the outputs and the seat tell of themselves.
    if (wl_display_roundtrip(d->display_) < 0) return nullptr;
    // Only these are required; xdg-output, the relative pointer and the seat are used when
    // present.
    if (!d->compositor_ || !d->subcompositor_ || !d->shm_ || !d->layer_shell_) return nullptr;
    if (d->xdg_outputs_)
        for (auto& o : d->outputs_) d->watch_logical_place(*o);
    if (wl_display_roundtrip(d->display_) < 0) return nullptr;
    return d;
}

Display::~Display() {
    // connect() failed before any connection, so there is nothing to release.
    if (!display_) return;
    // Objects are destroyed before the managers and registry that made them, and the connection
    // goes last.
    for (auto& [scale, theme] : cursor_themes_) wl_cursor_theme_destroy(theme);
    if (cursor_surface_) wl_surface_destroy(cursor_surface_);
    if (relative_pointer_) zwp_relative_pointer_v1_destroy(relative_pointer_);
    if (relative_pointers_) zwp_relative_pointer_manager_v1_destroy(relative_pointers_);
    if (pointer_) wl_pointer_destroy(pointer_);
    if (seat_) wl_seat_destroy(seat_);
    for (auto& o : outputs_) {
        if (o->xdg) zxdg_output_v1_destroy(o->xdg);
        wl_output_destroy(o->output);
    }
    if (xdg_outputs_) zxdg_output_manager_v1_destroy(xdg_outputs_);
    if (layer_shell_) zwlr_layer_shell_v1_destroy(layer_shell_);
    if (shm_) wl_shm_destroy(shm_);
    if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
    if (compositor_) wl_compositor_destroy(compositor_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// For the caller's poll loop, which calls dispatch() when it is readable.
int Display::fd() const { return wl_display_get_fd(display_); }

bool Display::dispatch() {
    // prepare_read refuses while events are already queued; those are handled first, then it is
    // tried again.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) return false;
    // The read never waits: where nothing has come it finds nothing, with no poll first.
    if (wl_display_read_events(display_) < 0) return false;
    // Handles what the read brought.
    if (wl_display_dispatch_pending(display_) < 0) return false;
    // Handlers may have made requests, such as acks and commits, that must go out.
    return flush();
}

bool Display::flush() {
    // A full socket (EAGAIN) keeps the rest for the next flush; only a broken one is lost.
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

void Display::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    Display& d = self(data);
    const std::string which = interface;
    // A compositor below version 4 is skipped, and connect() then fails for the lack of one.
    if (which == wl_compositor_interface.name && version >= kCompositorVersion)
        d.compositor_ = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, kCompositorVersion);
    else if (which == wl_subcompositor_interface.name)
        d.subcompositor_ = bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
    else if (which == wl_shm_interface.name)
        d.shm_ = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    else if (which == zwlr_layer_shell_v1_interface.name && version >= kLayerShellVersion)
        d.layer_shell_ = bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 3);
    else if (which == zxdg_output_manager_v1_interface.name)
        d.xdg_outputs_ = bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version,
                                                      kXdgOutputVersion);
    else if (which == zwp_relative_pointer_manager_v1_interface.name)
        d.relative_pointers_ = bind<zwp_relative_pointer_manager_v1>(registry, name,
                                                                     &zwp_relative_pointer_manager_v1_interface, version, 1);
    else if (which == wl_output_interface.name && version >= kOutputVersion)
        d.add_output(name, version);
    else if (which == wl_seat_interface.name && !d.seat_) {
        // Only the first seat is used; later ones are ignored.
        d.seat_ = bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(d.seat_, &Listeners::seat, &d);
    }
}

void Display::add_output(std::uint32_t global, std::uint32_t version) {
    auto o = std::make_unique<Output>();
    o->global = global;
    o->display = this;
    // The listener gets the Output, which is heap-allocated so its address stays fixed as outputs_
    // grows.
    o->output = bind<wl_output>(registry_, global, &wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(o->output, &Listeners::output, o.get());
    // An output plugged in later is watched at once; those of the first listing once the manager
    // is known too, which may come after them.
    if (xdg_outputs_) watch_logical_place(*o);
    outputs_.push_back(std::move(o));
}

void Display::watch_logical_place(Output& output) {
    if (output.xdg) return;
    // The xdg-output's events take over the rectangle from the wl_output's geometry and mode.
    output.xdg = zxdg_output_manager_v1_get_xdg_output(xdg_outputs_, output.output);
    zxdg_output_v1_add_listener(output.xdg, &Listeners::xdg_output, &output);
}

void Display::global_remove(void* data, wl_registry*, std::uint32_t name) {
    Display& d = self(data);
    // Only outputs are handled; the removal of any other global is ignored.
    auto it = std::find_if(d.outputs_.begin(), d.outputs_.end(), [name](const auto& o) { return o->global == name; });
    if (it == d.outputs_.end()) return;
    if ((*it)->xdg) zxdg_output_v1_destroy((*it)->xdg);
    wl_output_destroy((*it)->output);
    // After this, pointers to the Output held elsewhere name no member of outputs_; has_output
    // tells callers.
    d.outputs_.erase(it);
    if (d.on_outputs_changed) d.on_outputs_changed();
}

std::vector<const Output*> Display::outputs() const {
    std::vector<const Output*> ready;
    for (const auto& o : outputs_)
        if (o->ready) ready.push_back(o.get());
    return ready;
}

const Output* Display::output_at(PixelPoint point) const {
    const Output* best = nullptr;
    long long best_distance = 0;
    for (const Output* o : outputs()) {
        const long long d = distance_squared(o->rect, point);
        // Strict comparison keeps the earlier output on a tie: a point equally far from two
        // outputs goes to the one announced first.
        if (!best || d < best_distance) {
            best = o;
            best_distance = d;
        }
    }
    return best;
}

bool Display::has_output(const Output* output) const {
    // Compares addresses, so it is usable with a pointer kept from an earlier outputs() call.
    return std::any_of(outputs_.begin(), outputs_.end(), [output](const auto& o) { return o.get() == output && o->ready; });
}

// A surface has one target; routing it again replaces the old one.
void Display::route(wl_surface* surface, PointerTarget* target) { targets_[surface] = target; }

void Display::unroute(wl_surface* surface) {
    targets_.erase(surface);
    // Events for a surface that is gone must not be delivered to its target.
    if (pointer_surface_ == surface) pointer_surface_ = nullptr;
}

std::optional<PixelPoint> Display::pointer_position() const {
    // Floor, not truncation: -0.5 gives -1.
    if (held_at_) return PixelPoint{int(std::floor(held_at_->first)), int(std::floor(held_at_->second))};
    if (auto it = targets_.find(pointer_surface_); pointer_surface_ && it != targets_.end()) {
        const PixelPoint origin = it->second->placed_origin();
        // Surface positions are relative to the window, so they are moved by where the compositor
        // placed it.
        return PixelPoint{origin.x + int(std::floor(pointer_x_)), origin.y + int(std::floor(pointer_y_))};
    }
    // Off our windows: the last position delivered, or nothing if none was.
    return last_position_;
}

void Display::seat_capabilities(std::uint32_t capabilities) {
    const bool has_pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (has_pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &Listeners::pointer, this);
        // Without the manager, held_at_ is never set and held motion falls back to surface
        // positions.
        if (relative_pointers_) {
            relative_pointer_ = zwp_relative_pointer_manager_v1_get_relative_pointer(relative_pointers_, pointer_);
            zwp_relative_pointer_v1_add_listener(relative_pointer_, &Listeners::relative_pointer, this);
        }
    } else if (!has_pointer && pointer_) {
        if (relative_pointer_) zwp_relative_pointer_v1_destroy(relative_pointer_);
        relative_pointer_ = nullptr;
        // Clears the hold and the pointer state, as leave does.
        held_at_.reset();
        buttons_held_ = 0;
        wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        pointer_surface_ = nullptr;
    }
}

void Display::pointer_at(wl_surface* surface, double x, double y) {
    pointer_surface_ = surface;
    pointer_x_ = x;
    pointer_y_ = y;
    deliver_move();
}

void Display::pointer_moved_by(double dx, double dy) {
    if (!held_at_) return;
    held_at_->first += dx;
    held_at_->second += dy;
    // The position on the window, for the handlers that read it, is where the window is now.
    auto it = targets_.find(pointer_surface_);
    if (!pointer_surface_ || it == targets_.end()) return;
    const PixelPoint origin = it->second->placed_origin();
    // Keeps window-relative coordinates consistent with held_at_ even while the window itself is
    // moving.
    pointer_x_ = held_at_->first - origin.x;
    pointer_y_ = held_at_->second - origin.y;
    deliver_move();
}

void Display::deliver_move() {
    auto it = targets_.find(pointer_surface_);
    // Only our routed windows get moves; last_position_ stays as it was elsewhere.
    if (!pointer_surface_ || it == targets_.end()) return;
    last_position_ = pointer_position();
    // Move events carry Left in the button field, not a held button.
    it->second->on_pointer({PointerEvent::Kind::Move, Button::Left, int(std::floor(pointer_x_)), int(std::floor(pointer_y_))});
}

void Display::pointer_button(std::uint32_t time, std::uint32_t code, bool pressed) {
    auto it = targets_.find(pointer_surface_);
    if (!pointer_surface_ || it == targets_.end()) return;
    Button button;
    switch (code) {
    case BTN_LEFT: button = Button::Left; break;
    case BTN_RIGHT: button = Button::Right; break;
    case BTN_MIDDLE: button = Button::Middle; break;
    // Other buttons are dropped, for presses and releases alike.
    default: return;
    }
    const int x = int(std::floor(pointer_x_)), y = int(std::floor(pointer_y_));
    PointerEvent::Kind kind = PointerEvent::Kind::Up;
    if (pressed) {
        // Double clicks are compared in layout pixels, so a window moving between presses does not
        // move the press.
        const PixelPoint at = pointer_position().value_or(PixelPoint{x, y});
        kind = clicks_.press(it->second, button, at.x, at.y, time);
        // Counts every press. Only the first starts a hold, taken from the window's origin plus
        // the surface position: an origin of (100, 50) and a position of (3.5, 7) give (103.5,
        // 57).
        if (buttons_held_++ == 0 && relative_pointer_) {
            const PixelPoint origin = it->second->placed_origin();
            held_at_ = {origin.x + pointer_x_, origin.y + pointer_y_};
        }
    } else if (buttons_held_ > 0 && --buttons_held_ == 0) {
        held_at_.reset();
    }
    // Window-relative coordinates, unlike the layout ones given to the click counter.
    it->second->on_pointer({kind, button, x, y});
}

void Display::set_cursor(std::uint32_t serial) {
    // The arrow of the user's cursor theme, at the scale of the output under the pointer; where no
    // theme can be read the compositor's cursor stays as it is.
    const char* size_text = std::getenv("XCURSOR_SIZE");
    // Unset, zero, negative or unreadable values give 24.
    const int size = size_text && std::atoi(size_text) > 0 ? std::atoi(size_text) : 24;
    // Uses the last delivered position, so on a first enter with none, scale 1 is used.
    const Output* under = last_position_ ? output_at(*last_position_) : nullptr;
    const int scale = under ? under->scale : 1;
    // A reference into the map: a failed load leaves a null entry and is tried again at the next
    // enter.
    wl_cursor_theme*& theme = cursor_themes_[scale];
    // Loaded at device size: 24 at scale 2 loads 48-pixel images.
    if (!theme) theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, shm_);
    if (!theme) return;
    wl_cursor* cursor = wl_cursor_theme_get_cursor(theme, "left_ptr");
    if (!cursor) cursor = wl_cursor_theme_get_cursor(theme, "default");
    if (!cursor || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer) return;
    if (!cursor_surface_) cursor_surface_ = wl_compositor_create_surface(compositor_);
    wl_surface_attach(cursor_surface_, buffer, 0, 0);
    // Tells the compositor the image is at the output's scale, so it appears at the logical size.
    wl_surface_set_buffer_scale(cursor_surface_, scale);
    wl_surface_damage_buffer(cursor_surface_, 0, 0, std::int32_t(image->width), std::int32_t(image->height));
    wl_surface_commit(cursor_surface_);
    // The hotspot is in image pixels and set_cursor takes surface ones: 8 at scale 2 becomes 4.
    wl_pointer_set_cursor(pointer_, serial, cursor_surface_, std::int32_t(image->hotspot_x) / scale,
                          std::int32_t(image->hotspot_y) / scale);
}

}  // namespace rc::platform::wayland
