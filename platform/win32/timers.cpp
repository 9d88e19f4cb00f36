/*
 * Runs the runtime's timers as window timers of one window, with each running id's repeat flag
 * kept in a map; tick ends a one-shot after its first firing and kills any timer not in the map.
 */
#include "platform/win32/timers.h"

#include <algorithm>

namespace rc::platform::win32 {

void Timers::start(TimerId id, int interval_ms, bool repeating) {
    repeating_[id] = repeating;
    // A zero or negative interval becomes 1 ms.
    SetTimer(window_, id, UINT(std::max(interval_ms, 1)), nullptr);
}

void Timers::stop(TimerId id) {
    KillTimer(window_, id);
    repeating_.erase(id);
}

bool Timers::tick(TimerId id) {
    auto it = repeating_.find(id);
    if (it == repeating_.end()) {
        KillTimer(window_, id);
        return false;
    }
    if (!it->second) stop(id);
    return true;
}

}  // namespace rc::platform::win32
