#include "platform/qt/timer_host.h"

#include <QTimerEvent>
#include <algorithm>

namespace rc::platform::qt {

void TimerHost::start(TimerId id, int interval_ms, bool repeating) {
    stop(id);
    // Up to a second, precise: the clock's tick and the drag's poll are seen moving; longer
    // timers may drift a little for fewer wakeups.
    const int qt_id = startTimer(std::max(1, interval_ms), interval_ms <= 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    entries_[id] = {qt_id, repeating};
    ids_[qt_id] = id;
}

void TimerHost::stop(TimerId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    killTimer(it->second.qt_id);
    ids_.erase(it->second.qt_id);
    entries_.erase(it);
}

void TimerHost::timerEvent(QTimerEvent* event) {
    auto found = ids_.find(event->timerId());
    if (found == ids_.end()) {
        killTimer(event->timerId());
        return;
    }
    const TimerId id = found->second;
    // A one-shot is over before its handler runs, so that the handler may start it again.
    if (!entries_.at(id).repeating) stop(id);
    if (on_timeout) on_timeout(id);
}

}  // namespace rc::platform::qt
