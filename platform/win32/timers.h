#pragma once
// The program's timers as window timers of one hidden window, keyed by the runtime's timer id.
//
// A wall-second timer is a one-shot re-armed on every tick for just after the next second begins,
// from the local clock's milliseconds. A window timer can come a little early; such a tick, still
// in the second already delivered, is not passed on but re-armed, so the second hand neither skips
// nor repeats a second.
#include <windows.h>

#include <cstdint>
#include <map>

#include "platform/native.h"

namespace rc::platform::win32 {

class Timers {
public:
    explicit Timers(HWND window) : window_(window) {}

    void start(TimerId id, int interval_ms, TimerAlignment alignment);
    void stop(TimerId id);
    // For each WM_TIMER: re-arms the timer and tells whether this tick is to be delivered.
    bool tick(TimerId id);

private:
    struct Running {
        TimerAlignment alignment;
        std::int64_t delivered_second;  // wall-second timers: the second last passed on
    };

    void arm_for_next_second(TimerId id, std::int64_t now_ms);

    HWND window_;
    std::map<TimerId, Running> running_;
};

}  // namespace rc::platform::win32
