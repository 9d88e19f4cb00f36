#pragma once
// The program's timers on Qt's event loop: plain repeating timers, and the wall-second tick that
// is re-armed at every firing for just after the next second of the wall clock begins.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/native.h"

namespace rc::platform {

class TimerHost final : public QObject {
public:
    std::function<void(TimerId)> on_timeout;

    // Starting a running id restarts it.
    void start(TimerId id, int interval_ms, TimerAlignment alignment);
    void stop(TimerId id);

protected:
    // Qt's own timers rather than a QTimer object per id: a handler may stop or restart the very
    // timer that called it, which is safe here and would mean deleting a QTimer from its own
    // signal there.
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry {
        int qt_id = 0;
        TimerAlignment alignment = TimerAlignment::None;
        std::int64_t last_second = 0;  // wall-clock second of the last firing (WallSecond)
        bool every_second = false;     // WallSecond: runs every 1000 ms, in step with the wall clock
    };

    // WallSecond: once, for just after the next wall-clock second begins.
    void arm_wall_second(TimerId id, Entry& entry);
    void restart(TimerId id, Entry& entry, int interval_ms, Qt::TimerType type);

    std::map<TimerId, Entry> entries_;
    std::map<int, TimerId> ids_;  // Qt's timer id -> ours
};

}  // namespace rc::platform
