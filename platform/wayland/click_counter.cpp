#include "platform/wayland/click_counter.h"

#include <cstdlib>

namespace rc::platform::wayland {

PointerEvent::Kind ClickCounter::press(const void* window, Button button, int x, int y, std::uint32_t time_ms) {
    const Press now{window, button, x, y, time_ms};
    // The clock's milliseconds wrap after 49 days; the difference stays right across the wrap.
    const bool pairs = last_ && last_->window == window && last_->button == button &&
                       std::uint32_t(time_ms - last_->time_ms) <= std::uint32_t(interval_ms_) &&
                       std::abs(x - last_->x) <= distance_ && std::abs(y - last_->y) <= distance_;
    if (pairs) {
        last_.reset();
        return PointerEvent::Kind::DoubleClick;
    }
    last_ = now;
    return PointerEvent::Kind::Down;
}

}  // namespace rc::platform::wayland
