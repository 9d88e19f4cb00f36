#pragma once
// One window of the clock on a compositor with the layer shell. A window of its own (the clock) is
// a layer surface in the overlay layer: above every window, taking no keyboard focus, in no window
// list, on the output under its centre, anchored to that output's top-left corner and placed by its
// margins. A companion (the knob, the hover bar) is a sub-surface of its owner's: always right
// above it, seen only where the owner is, and moved with it in the same commit.
//
// The window keeps its pixels at the output's scale; the caller draws into them (on_draw), and
// what changed is copied into a free shared-memory buffer, transparent outside the outline, when
// the window's family is committed. An input window's region is the outline, so a click beside the
// face reaches the window below.
//
// Nothing reaches the compositor until commit(), which a top-level window calls for itself and its
// companions together: the program moves the clock and then its knob, and the two must arrive as one.
//
// A window is two such families, on two connections: one shows the pictures and takes no input,
// the other is transparent, takes the input, and is committed only when the window moves, changes
// its outline, shows or hides. The compositor answers every new picture (it releases the buffer);
// on a connection of their own those answers can wait until the next tick reads them, instead of
// waking the program a second time each second, while the pointer's events still arrive at once.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/native.h"
#include "platform/region.h"
#include "platform/wayland/display.h"
#include "platform/wayland/shm_buffer.h"

struct wl_surface;
struct wl_subsurface;
struct wl_callback;
struct zwlr_layer_surface_v1;

namespace rc::platform::wayland {

class OverlaySurface final : public PointerTarget {
public:
    enum class Role { Picture, Input };
    // owner: null for a window of its own, else the window this one is a companion of (of the same role).
    OverlaySurface(Display& display, OverlaySurface* owner, Role role);
    ~OverlaySurface();
    OverlaySurface(const OverlaySurface&) = delete;
    OverlaySurface& operator=(const OverlaySurface&) = delete;

    // In the layout's logical pixels.
    void set_rect(const PixelRect& rect);
    void set_visible(bool visible);
    bool visible() const { return visible_; }
    // Over every window (the overlay layer), or under them all (the bottom layer). A companion
    // goes with its owner.
    void set_above(bool above);
    void set_outline(const WindowRegion& outline);

    // The pixels, rect's size times scale() each way, 32 bits each (0xAARRGGBB; the caller keeps
    // alpha opaque, the outline cuts it). A new size or scale clears them: the caller draws them
    // whole again.
    int scale() const { return scale_; }
    int device_width() const { return rect_.width() * scale_; }
    int device_height() const { return rect_.height() * scale_; }
    std::uint32_t* pixels();
    // These rectangles of the pixels (device pixels) were drawn anew.
    void damage(const std::vector<PixelRect>& device_rects);

    // Sends this window's and its companions' changes (a top-level window only).
    void commit();
    // The output it was on went, or outputs changed: it goes where its centre now lies.
    void outputs_changed();
    // Whether this window or a companion waits for the compositor (its first configure, or a free
    // buffer): its connection must then be read as soon as the compositor answers.
    bool awaiting() const;
    // Whether this window or a companion has every buffer it may have lent to the compositor: the
    // compositor's answers (it is done with some) are read then, rather than each time they come.
    bool short_of_buffers() const;

    // Pointer events, in window pixels.
    std::function<void(const PointerEvent&)> on_pointer_event;
    // Called before the pixels go out: the caller draws what it has pending.
    std::function<void()> on_draw;

    PixelPoint placed_origin() const override { return placed_; }
    void on_pointer(const PointerEvent& event) override {
        if (on_pointer_event) on_pointer_event(event);
    }

private:
    struct Placing;
    bool companion() const { return owner_ != nullptr; }
    bool mapped() const { return surface_ != nullptr; }
    // A window of its own: its surfaces made on the output under its centre, waiting for the
    // compositor's first configure.
    void map();
    // A companion: its sub-surface under the owner's surface, which exists.
    void map_under_owner();
    void unmap();
    void configured(std::uint32_t serial);
    void closed();
    // Queues this surface's own changes; true when it has any, to be committed.
    bool apply();
    bool present();
    void set_input_region();
    void copy_stale(ShmBuffer& buffer);
    ShmBuffer* free_buffer();
    void refresh_outline();
    PixelPoint offset_in_owner() const;

    Display& display_;
    OverlaySurface* owner_;
    bool orphan_ = false;  // a companion whose owner is gone: it shows no more
    Role role_;
    std::vector<OverlaySurface*> companions_;

    PixelRect rect_;
    bool visible_ = false;
    bool above_ = true;
    std::optional<WindowRegion> outline_;
    PixelMask device_outline_;  // at the pixels' size
    bool outline_current_ = false;

    int scale_ = 1;
    std::vector<std::uint32_t> pixels_;
    int pixels_width_ = 0, pixels_height_ = 0;
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    std::unique_ptr<ShmBuffer> clear_;  // an input window's transparent picture, of its size
    bool clear_attached_ = false;

    const Output* output_ = nullptr;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wl_subsurface* sub_ = nullptr;
    bool configured_ = false;
    bool geometry_dirty_ = true;
    bool input_dirty_ = true;
    bool content_dirty_ = true;
    bool layer_dirty_ = false;
    bool waiting_for_buffer_ = false;

    PixelPoint placed_;  // where the compositor has the window now
    std::list<Placing> placing_;  // commits whose place the compositor has not yet confirmed
};

}  // namespace rc::platform::wayland
