#include "platform/wall_second.h"

namespace rc::platform {

namespace {

std::int64_t second_of(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

// How late in its second a firing may come and the timer still count as in step: later than this,
// a repeating timer would show the hand visibly late each second.
constexpr std::int64_t kInStepMs = 60;

}  // namespace

WallSecondPacer::Arm WallSecondPacer::aim(std::int64_t wall_ms) {
    every_second_ = false;
    return {int((second_of(wall_ms) + 1) * 1000 - wall_ms) + slack_ms_, false};
}

WallSecondPacer::Arm WallSecondPacer::start(std::int64_t wall_ms) {
    last_second_ = second_of(wall_ms);
    return aim(wall_ms);
}

WallSecondPacer::Firing WallSecondPacer::fire(std::int64_t wall_ms) {
    const std::int64_t second = second_of(wall_ms);
    Firing firing;
    firing.tick = second != last_second_;
    if (firing.tick) last_second_ = second;
    const bool in_step = firing.tick && wall_ms - second * 1000 <= kInStepMs;
    if (!in_step) {
        firing.rearm = aim(wall_ms);
    } else if (!every_second_) {
        every_second_ = true;
        firing.rearm = Arm{1000, true};
    }
    return firing;
}

}  // namespace rc::platform
