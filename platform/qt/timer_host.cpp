#include "platform/qt/timer_host.h"

#include <QTimerEvent>
#include <algorithm>
#include <ctime>

namespace rc::platform {

namespace {

// The wall clock, read as local_time() reads it (so that a faked clock moves both alike).
std::int64_t wall_ms() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::int64_t second_of(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

// How long after a second begins the tick comes: enough that a timer which fires a little early
// still lands in the new second, little enough that nobody sees the hand lag.
constexpr int kAfterSecondMs = 5;
// How late in its second a firing may come and the timer still count as in step.
constexpr int kInStepMs = 60;

}  // namespace

void TimerHost::start(TimerId id, int interval_ms, TimerAlignment alignment) {
    stop(id);
    Entry& entry = entries_[id];
    entry.alignment = alignment;
    if (alignment == TimerAlignment::WallSecond) {
        entry.last_second = second_of(wall_ms());
        arm_wall_second(id, entry);
    } else {
        entry.qt_id = startTimer(std::max(1, interval_ms), interval_ms <= 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
        ids_[entry.qt_id] = id;
    }
}

void TimerHost::stop(TimerId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.qt_id) {
        killTimer(it->second.qt_id);
        ids_.erase(it->second.qt_id);
    }
    entries_.erase(it);
}

void TimerHost::restart(TimerId id, Entry& entry, int interval_ms, Qt::TimerType type) {
    if (entry.qt_id) {
        killTimer(entry.qt_id);
        ids_.erase(entry.qt_id);
    }
    entry.qt_id = startTimer(interval_ms, type);
    ids_[entry.qt_id] = id;
}

void TimerHost::arm_wall_second(TimerId id, Entry& entry) {
    const std::int64_t now = wall_ms();
    entry.every_second = false;
    restart(id, entry, int((second_of(now) + 1) * 1000 - now) + kAfterSecondMs, Qt::PreciseTimer);
}

void TimerHost::timerEvent(QTimerEvent* event) {
    auto found = ids_.find(event->timerId());
    if (found == ids_.end()) {
        killTimer(event->timerId());
        return;
    }
    const TimerId id = found->second;
    Entry& entry = entries_.at(id);
    if (entry.alignment == TimerAlignment::WallSecond) {
        // One tick per wall-clock second: a firing that wakes up early, while the second it last
        // ticked for still runs, only waits again.
        const std::int64_t now = wall_ms();
        const std::int64_t second = second_of(now);
        const bool new_second = second != entry.last_second;
        if (new_second) entry.last_second = second;
        // Once a firing lands just after its second began, the timer repeats every 1000 ms and
        // is left alone while it stays in step; a late firing, or a wall clock set forward or
        // back, has it aimed at the next second again.
        const bool in_step = new_second && now - second * 1000 <= kInStepMs;
        if (!in_step) arm_wall_second(id, entry);
        else if (!entry.every_second) {
            restart(id, entry, 1000, Qt::PreciseTimer);
            entry.every_second = true;
        }
        if (!new_second) return;
    }
    // Re-armed before the handler runs, so that a handler which stops or restarts it has the last word.
    if (on_timeout) on_timeout(id);
}

}  // namespace rc::platform
