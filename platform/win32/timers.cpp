#include "platform/win32/timers.h"

#include <algorithm>

namespace rc::platform::win32 {

namespace {

// The local wall clock in milliseconds, read the way local_time() reads it.
std::int64_t local_now_ms() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ticks;
    SystemTimeToFileTime(&now, &ticks);
    return std::int64_t((std::uint64_t(ticks.dwHighDateTime) << 32) | ticks.dwLowDateTime) / 10000;
}

// Late enough after the second begins that the clock surely reads the new second.
constexpr std::int64_t kAfterSecondMs = 5;

}  // namespace

void Timers::arm_for_next_second(TimerId id, std::int64_t now_ms) {
    SetTimer(window_, id, UINT(1000 - now_ms % 1000 + kAfterSecondMs), nullptr);
}

void Timers::start(TimerId id, int interval_ms, TimerAlignment alignment) {
    running_[id] = {alignment, -1};
    if (alignment == TimerAlignment::WallSecond) arm_for_next_second(id, local_now_ms());
    else SetTimer(window_, id, UINT(std::max(interval_ms, 1)), nullptr);
}

void Timers::stop(TimerId id) {
    KillTimer(window_, id);
    running_.erase(id);
}

bool Timers::tick(TimerId id) {
    auto it = running_.find(id);
    if (it == running_.end()) {
        KillTimer(window_, id);
        return false;
    }
    if (it->second.alignment != TimerAlignment::WallSecond) return true;
    const std::int64_t now = local_now_ms();
    arm_for_next_second(id, now);
    const std::int64_t second = now / 1000;
    if (second == it->second.delivered_second) return false;
    it->second.delivered_second = second;
    return true;
}

}  // namespace rc::platform::win32
