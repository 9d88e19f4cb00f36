#include "platform/wayland/overlay_surface.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/rect_union.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"

namespace rc::platform::wayland {

namespace {

// More rectangles than this waiting for a buffer are sent as the whole window: as cheap, and the
// list stays short however long a buffer is held.
constexpr std::size_t kMostStale = 32;
// One picture the compositor may hold (some keep the one shown until the next comes) while the next
// is drawn.
constexpr std::size_t kMostBuffers = 2;

}  // namespace

// A commit whose places the compositor has not confirmed: the pointer's positions it sends before
// the confirmation are relative to the places before it.
struct OverlaySurface::Placing {
    OverlaySurface* window;
    wl_callback* callback;
    std::vector<std::pair<OverlaySurface*, PixelPoint>> origins;
};

OverlaySurface::OverlaySurface(Display& display, OverlaySurface* owner, Role role)
    : display_(display), owner_(owner), role_(role) {
    if (owner_) owner_->companions_.push_back(this);
}

OverlaySurface::~OverlaySurface() {
    unmap();
    for (OverlaySurface* c : companions_) {
        c->unmap();
        c->owner_ = nullptr;
        c->orphan_ = true;
    }
    if (owner_) {
        auto& siblings = owner_->companions_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        for (Placing& p : owner_->placing_)
            p.origins.erase(std::remove_if(p.origins.begin(), p.origins.end(),
                                           [this](const auto& o) { return o.first == this; }),
                            p.origins.end());
    }
}

void OverlaySurface::set_rect(const PixelRect& rect) {
    if (rect == rect_) return;
    if (!mapped()) placed_ = {rect.left, rect.top};
    rect_ = rect;
    geometry_dirty_ = true;
    // A companion stands where it is relative to its owner: when the owner moves, so do they.
    for (OverlaySurface* c : companions_) c->geometry_dirty_ = true;
}

void OverlaySurface::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // A window shown again is sent whole.
    content_dirty_ = true;
    for (auto& b : buffers_) b->stale = {{0, 0, b->width(), b->height()}};
}

void OverlaySurface::set_above(bool above) {
    if (above == above_) return;
    above_ = above;
    layer_dirty_ = true;
}

void OverlaySurface::set_outline(const WindowRegion& outline) {
    outline_ = outline;
    outline_current_ = false;
    input_dirty_ = true;
}

std::uint32_t* OverlaySurface::pixels() {
    const int w = std::max(device_width(), 0), h = std::max(device_height(), 0);
    if (w != pixels_width_ || h != pixels_height_) {
        pixels_.assign(std::size_t(w) * std::size_t(h), 0);
        pixels_width_ = w;
        pixels_height_ = h;
        outline_current_ = false;
        content_dirty_ = true;
    }
    return pixels_.data();
}

void OverlaySurface::damage(const std::vector<PixelRect>& device_rects) {
    if (device_rects.empty()) return;
    content_dirty_ = true;
    for (auto& b : buffers_) {
        if (b->stale.size() + device_rects.size() > kMostStale) {
            b->stale = {{0, 0, b->width(), b->height()}};
            continue;
        }
        b->stale.insert(b->stale.end(), device_rects.begin(), device_rects.end());
    }
}

void OverlaySurface::refresh_outline() {
    if (outline_current_) return;
    outline_current_ = true;
    device_outline_ = outline_ ? device_mask(*outline_, double(scale_), pixels_width_, pixels_height_) : PixelMask();
    // The transparent pixels outside the outline change with it.
    for (auto& b : buffers_) b->stale = {{0, 0, b->width(), b->height()}};
    content_dirty_ = true;
}

void OverlaySurface::map() {
    output_ = display_.output_at({rect_.left + rect_.width() / 2, rect_.top + rect_.height() / 2});
    if (!output_ || rect_.empty()) return;
    if (output_->scale != scale_) scale_ = output_->scale;
    surface_ = wl_compositor_create_surface(display_.compositor());
    if (role_ == Role::Input) display_.route(surface_, this);
    layer_ = zwlr_layer_shell_v1_get_layer_surface(display_.layer_shell(), surface_, output_->output,
                                                   above_ ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY
                                                          : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM,
                                                   "roundclock");
    static constexpr zwlr_layer_surface_v1_listener listener{
        [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t, std::uint32_t) {
            static_cast<OverlaySurface*>(data)->configured(serial);
        },
        [](void* data, zwlr_layer_surface_v1*) { static_cast<OverlaySurface*>(data)->closed(); },
    };
    zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed against the output's own corner, not moved aside for panels: the program keeps the
    // clock on the screen itself, and a margin means the same on every output.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 0);
    configured_ = false;
    geometry_dirty_ = input_dirty_ = content_dirty_ = true;
    layer_dirty_ = false;
    for (auto& b : buffers_) b->stale = {{0, 0, b->width(), b->height()}};
    // The first commit carries no picture: the compositor answers it with a configure.
    apply();
    wl_surface_commit(surface_);
    for (OverlaySurface* c : companions_)
        if (c->visible_) c->map_under_owner();
}

void OverlaySurface::map_under_owner() {
    scale_ = owner_->scale_;
    surface_ = wl_compositor_create_surface(display_.compositor());
    if (role_ == Role::Input) display_.route(surface_, this);
    sub_ = wl_subcompositor_get_subsurface(display_.subcompositor(), surface_, owner_->surface_);
    geometry_dirty_ = input_dirty_ = content_dirty_ = true;
    for (auto& b : buffers_) b->stale = {{0, 0, b->width(), b->height()}};
}

void OverlaySurface::unmap() {
    for (OverlaySurface* c : companions_) c->unmap();
    for (Placing& p : placing_) wl_callback_destroy(p.callback);
    placing_.clear();
    if (!surface_) return;
    display_.unroute(surface_);
    if (sub_) wl_subsurface_destroy(sub_);
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
    sub_ = nullptr;
    layer_ = nullptr;
    surface_ = nullptr;
    output_ = nullptr;
    configured_ = false;
    clear_attached_ = false;
    placed_ = {rect_.left, rect_.top};
}

void OverlaySurface::configured(std::uint32_t serial) {
    zwlr_layer_surface_v1_ack_configure(layer_, serial);
    configured_ = true;
    commit();
    display_.flush();
}

void OverlaySurface::closed() {
    // The compositor took the window away (its output went): it comes back where it now belongs.
    unmap();
    commit();
    display_.flush();
}

bool OverlaySurface::short_of_buffers() const {
    const bool all_busy = buffers_.size() >= kMostBuffers &&
                          std::all_of(buffers_.begin(), buffers_.end(), [](const auto& b) { return b->busy; });
    return all_busy || std::any_of(companions_.begin(), companions_.end(),
                                   [](const OverlaySurface* c) { return c->short_of_buffers(); });
}

bool OverlaySurface::awaiting() const {
    if ((mapped() && layer_ && !configured_) || waiting_for_buffer_) return true;
    return std::any_of(companions_.begin(), companions_.end(), [](const OverlaySurface* c) { return c->awaiting(); });
}

void OverlaySurface::outputs_changed() {
    if (companion()) return;
    if (mapped() && !display_.has_output(output_)) unmap();
    commit();
}

PixelPoint OverlaySurface::offset_in_owner() const {
    return {rect_.left - owner_->rect_.left, rect_.top - owner_->rect_.top};
}

void OverlaySurface::commit() {
    if (companion() || orphan_) return;
    if (!visible_ || rect_.empty()) {
        unmap();
        return;
    }
    if (mapped()) {
        // A window whose centre moved onto another output, or whose output changed its scale, is
        // made again there: a layer surface stays on the output it was made for.
        const Output* under = display_.output_at({rect_.left + rect_.width() / 2, rect_.top + rect_.height() / 2});
        if (!display_.has_output(output_) || under != output_ || output_->scale != scale_) unmap();
    }
    if (!mapped()) {
        map();
        return;  // the rest follows the compositor's configure
    }
    if (!configured_) return;
    bool changed = false;
    // Whether any window of the family is placed anew by this commit.
    bool moves = geometry_dirty_;
    for (OverlaySurface* c : companions_) {
        if (!c->visible_) {
            c->unmap();
            continue;
        }
        if (!c->mapped()) c->map_under_owner();
        moves = moves || c->geometry_dirty_;
        if (c->apply()) {
            wl_surface_commit(c->surface_);
            changed = true;
        }
    }
    if (apply()) changed = true;
    if (!changed) return;
    wl_surface_commit(surface_);
    // Only the input windows' places matter to the pointer.
    if (!moves || role_ != Role::Input) return;
    // Ask when the compositor has taken the commit: the places in it hold from then on.
    Placing p{this, wl_display_sync(display_.display()), {}};
    p.origins.push_back({this, {rect_.left, rect_.top}});
    for (OverlaySurface* c : companions_)
        if (c->mapped()) p.origins.push_back({c, {rect_.left + c->offset_in_owner().x, rect_.top + c->offset_in_owner().y}});
    placing_.push_back(std::move(p));
    static constexpr wl_callback_listener done{[](void* data, wl_callback*, std::uint32_t) {
        auto* window = static_cast<OverlaySurface*>(data);
        Placing& first = window->placing_.front();
        for (const auto& [w, origin] : first.origins) w->placed_ = origin;
        wl_callback_destroy(first.callback);
        window->placing_.pop_front();
    }};
    wl_callback_add_listener(placing_.back().callback, &done, this);
}

bool OverlaySurface::apply() {
    bool changed = false;
    if (geometry_dirty_) {
        geometry_dirty_ = false;
        changed = true;
        if (layer_) {
            zwlr_layer_surface_v1_set_size(layer_, std::uint32_t(rect_.width()), std::uint32_t(rect_.height()));
            zwlr_layer_surface_v1_set_margin(layer_, rect_.top - output_->rect.top, 0, 0, rect_.left - output_->rect.left);
        } else if (sub_) {
            const PixelPoint at = offset_in_owner();
            wl_subsurface_set_position(sub_, at.x, at.y);
        }
    }
    if (layer_dirty_ && layer_) {
        layer_dirty_ = false;
        changed = true;
        zwlr_layer_surface_v1_set_layer(layer_, above_ ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY
                                                       : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM);
    }
    // A layer surface's first commit must carry no picture.
    if (layer_ && !configured_) return changed;
    if (input_dirty_) {
        input_dirty_ = false;
        changed = true;
        set_input_region();
    }
    if (present()) changed = true;
    return changed;
}

void OverlaySurface::set_input_region() {
    wl_region* region = wl_compositor_create_region(display_.compositor());
    if (role_ == Role::Picture) {
        // Empty: the pointer goes through the pictures to the input windows under them.
    } else if (outline_) {
        // Runs of rows with the same spans make one rectangle each.
        const PixelMask& mask = outline_->mask;
        int y = 0;
        while (y < mask.height()) {
            int end = y + 1;
            while (end < mask.height() && mask.row(end) == mask.row(y)) ++end;
            for (const PixelMask::Span& s : mask.row(y)) wl_region_add(region, s.x0, y, s.x1 - s.x0, end - y);
            y = end;
        }
    } else {
        wl_region_add(region, 0, 0, rect_.width(), rect_.height());
    }
    wl_surface_set_input_region(surface_, region);
    wl_region_destroy(region);
}

ShmBuffer* OverlaySurface::free_buffer() {
    const int w = pixels_width_, h = pixels_height_;
    // Buffers of another size are of no more use once the compositor is done with them.
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [w, h](const auto& b) { return !b->busy && (b->width() != w || b->height() != h); }),
                   buffers_.end());
    const auto free_one = [&]() -> ShmBuffer* {
        for (auto& b : buffers_)
            if (!b->busy && b->width() == w && b->height() == h) return b.get();
        return nullptr;
    };
    if (ShmBuffer* b = free_one()) return b;
    if (buffers_.size() >= kMostBuffers) return nullptr;
    auto made = ShmBuffer::create(display_.shm(), w, h);
    if (!made) return nullptr;
    made->on_release = [this] {
        if (!waiting_for_buffer_) return;
        waiting_for_buffer_ = false;
        OverlaySurface* top = owner_ ? owner_ : this;
        top->commit();
        display_.flush();
    };
    buffers_.push_back(std::move(made));
    return buffers_.back().get();
}

bool OverlaySurface::present() {
    if (role_ == Role::Input) {
        // A transparent picture of the window's size, made once: a surface is shown only with one.
        const int w = rect_.width(), h = rect_.height();
        if (clear_attached_ && clear_ && clear_->width() == w && clear_->height() == h) return false;
        if (!clear_ || clear_->width() != w || clear_->height() != h) clear_ = ShmBuffer::create(display_.shm(), w, h);
        if (!clear_) return false;
        wl_surface_attach(surface_, clear_->buffer(), 0, 0);
        wl_surface_set_buffer_scale(surface_, 1);
        wl_surface_damage_buffer(surface_, 0, 0, w, h);
        clear_attached_ = true;
        return true;
    }
    if (on_draw) on_draw();
    pixels();
    if (!content_dirty_ || pixels_width_ == 0 || pixels_height_ == 0) return false;
    refresh_outline();
    ShmBuffer* buffer = free_buffer();
    if (!buffer) {
        waiting_for_buffer_ = true;
        return false;
    }
    copy_stale(*buffer);
    wl_surface_attach(surface_, buffer->buffer(), 0, 0);
    wl_surface_set_buffer_scale(surface_, scale_);
    for (const PixelRect& r : banded_union(buffer->stale))
        wl_surface_damage_buffer(surface_, r.left, r.top, r.width(), r.height());
    buffer->stale.clear();
    buffer->busy = true;
    content_dirty_ = false;
    return true;
}

void OverlaySurface::copy_stale(ShmBuffer& buffer) {
    const PixelRect whole{0, 0, pixels_width_, pixels_height_};
    const bool cut = outline_.has_value();
    for (const PixelRect& stale : banded_union(buffer.stale)) {
        const PixelRect r = intersect(stale, whole);
        if (r.empty()) continue;
        for (int y = r.top; y < r.bottom; ++y) {
            std::uint32_t* to = buffer.row(y);
            const std::uint32_t* from = pixels_.data() + std::ptrdiff_t(y) * pixels_width_;
            if (!cut) {
                for (int x = r.left; x < r.right; ++x) to[x] = from[x] | 0xff000000u;
                continue;
            }
            // Opaque inside the outline, nothing outside it.
            int x = r.left;
            static const std::vector<PixelMask::Span> kNone;
            const auto& spans = y < device_outline_.height() ? device_outline_.row(y) : kNone;
            for (const PixelMask::Span& s : spans) {
                const int x0 = std::clamp(s.x0, r.left, r.right), x1 = std::clamp(s.x1, r.left, r.right);
                if (x0 > x) std::memset(to + x, 0, std::size_t(x0 - x) * 4);
                for (int i = std::max(x0, x); i < x1; ++i) to[i] = from[i] | 0xff000000u;
                x = std::max(x, x1);
            }
            if (x < r.right) std::memset(to + x, 0, std::size_t(r.right - x) * 4);
        }
    }
}

}  // namespace rc::platform::wayland
