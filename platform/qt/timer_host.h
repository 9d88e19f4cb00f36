#pragma once
// The program's timers on Qt's event loop: plain one-shot and repeating timers keyed by the
// runtime's timer id. When a tick fires is the runtime's business (platform/timer).
#include <QObject>
#include <functional>
#include <map>

#include "platform/native.h"

namespace rc::platform::qt {

class TimerHost final : public QObject {
public:
    std::function<void(TimerId)> on_timeout;

    // Starting a running id restarts it.
    void start(TimerId id, int interval_ms, bool repeating);
    void stop(TimerId id);

protected:
    // Qt's own timers rather than a QTimer object per id: a handler may stop or restart the very
    // timer that called it, which is safe here and would mean deleting a QTimer from its own
    // signal there.
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry {
        int qt_id = 0;
        bool repeating = true;
    };

    std::map<TimerId, Entry> entries_;
    std::map<int, TimerId> ids_;  // Qt's timer id -> ours
};

}  // namespace rc::platform::qt
