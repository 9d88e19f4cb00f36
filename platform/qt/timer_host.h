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
    };

    void arm_wall_second(TimerId id, Entry& entry);

    std::map<TimerId, Entry> entries_;
    std::map<int, TimerId> ids_;  // Qt's timer id -> ours
};

}  // namespace rc::platform
