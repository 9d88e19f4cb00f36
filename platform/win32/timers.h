#pragma once
// The program's timers as window timers of one hidden window, keyed by the runtime's timer id:
// repeating ones, and one-shots that are killed as they fire. When a tick fires is the runtime's
// business (platform/timer).
#include <windows.h>

#include <map>

#include "platform/native.h"

namespace rc::platform::win32 {

class Timers {
public:
    explicit Timers(HWND window) : window_(window) {}

    void start(TimerId id, int interval_ms, bool repeating);
    void stop(TimerId id);
    // For each WM_TIMER: whether it is one of ours to pass on (a one-shot is over once it has).
    bool tick(TimerId id);

private:
    HWND window_;
    std::map<TimerId, bool> repeating_;  // the running timers
};

}  // namespace rc::platform::win32
