#pragma once
// The program's own connection to a Wayland compositor that offers the layer shell, for the clock's
// overlay windows (overlay_surface.h): the globals they need (the compositor, its sub-surfaces,
// shared memory, the layer shell), the outputs with their places in the layout, and the seat's
// pointer, whose events go to the window they happened on. Qt keeps a connection of its own for its
// own windows (dialogs, message boxes); this one knows nothing of Qt.
//
// Every coordinate here is in the layout's logical pixels, which are the program's screen pixels.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/native.h"
#include "platform/wayland/click_counter.h"

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_subcompositor;
struct wl_shm;
struct wl_seat;
struct wl_pointer;
struct wl_output;
struct wl_surface;
struct wl_cursor_theme;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;

namespace rc::platform::wayland {

class Display;

struct Output {
    Display* display = nullptr;
    std::uint32_t global = 0;  // the registry's name for it
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    PixelRect rect;  // where it lies in the layout
    int scale = 1;   // device pixels to the logical pixel
    bool ready = false;
};

// A window the pointer can be over.
class PointerTarget {
public:
    // The window's top-left corner in the layout, as the compositor places it now: the pointer's
    // positions it sends are relative to that.
    virtual PixelPoint placed_origin() const = 0;
    virtual void on_pointer(const PointerEvent& event) = 0;

protected:
    ~PointerTarget() = default;
};

class Display {
public:
    // Connects to the compositor the environment names; nothing where there is none, or where it
    // offers no layer shell.
    static std::unique_ptr<Display> connect();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int fd() const;
    // Reads and handles what the compositor sent; false once the connection is lost. Never waits:
    // where nothing has come, nothing is done.
    bool dispatch();
    // Sends the requests made so far; false once the connection is lost.
    bool flush();

    wl_compositor* compositor() const { return compositor_; }
    wl_subcompositor* subcompositor() const { return subcompositor_; }
    wl_shm* shm() const { return shm_; }
    zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
    wl_display* display() const { return display_; }

    // The outputs whose place is known, in the order the compositor announced them.
    std::vector<const Output*> outputs() const;
    // The output holding the point, else the nearest one; null when there is none.
    const Output* output_at(PixelPoint point) const;
    bool has_output(const Output* output) const;
    // An output came, went, or changed its place, size or scale.
    std::function<void()> on_outputs_changed;

    // The surfaces whose pointer events go to a target.
    void route(wl_surface* surface, PointerTarget* target);
    void unroute(wl_surface* surface);
    // Where the pointer was last seen over one of the program's windows, in the layout.
    std::optional<PixelPoint> pointer_position() const;
    // How close in time (milliseconds) and place (pixels either way) two presses make a double click.
    void set_double_click(int interval_ms, int distance) { clicks_ = ClickCounter(interval_ms, distance); }

private:
    Display() = default;
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void global_remove(void* data, wl_registry* registry, std::uint32_t name);
    void add_output(std::uint32_t global, std::uint32_t version);
    void watch_logical_place(Output& output);
    void seat_capabilities(std::uint32_t capabilities);
    void pointer_at(wl_surface* surface, double x, double y);
    void pointer_moved_by(double dx, double dy);
    void deliver_move();
    void pointer_button(std::uint32_t time, std::uint32_t button, bool pressed);
    void set_cursor(std::uint32_t serial);

    friend struct Listeners;

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layer_shell_ = nullptr;
    zxdg_output_manager_v1* xdg_outputs_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    zwp_relative_pointer_manager_v1* relative_pointers_ = nullptr;
    zwp_relative_pointer_v1* relative_pointer_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;

    std::map<wl_surface*, PointerTarget*> targets_;
    wl_surface* pointer_surface_ = nullptr;  // the window the pointer is over, if it is one of ours
    double pointer_x_ = 0, pointer_y_ = 0;   // on that window
    std::optional<PixelPoint> last_position_;
    // While a button is held on a window: where the pointer is in the layout, from where the press
    // was and the pointer's relative motion since. Compositors differ in what a held pointer's
    // positions are relative to once the window under it has moved (where it is now, or where it
    // was at the press), so a window dragged by the pointer is followed by the motion itself.
    int buttons_held_ = 0;
    std::optional<std::pair<double, double>> held_at_;
    ClickCounter clicks_;

    wl_surface* cursor_surface_ = nullptr;
    std::map<int, wl_cursor_theme*> cursor_themes_;  // by scale, loaded when first needed
};

}  // namespace rc::platform::wayland
