#pragma once
// One clock per user (on each desktop the user is logged in to) on Linux. The first start locks a
// file in the user's runtime folder ($XDG_RUNTIME_DIR) and listens on a local socket beside it; a later start finds the lock taken,
// asks the running clock through the socket to show itself, and ends. The kernel drops the lock with
// the process that held it, so a crash leaves nothing that stops the next start, and the socket
// file a crash leaves behind is replaced by the next first start.
//
// Leaves out: a user without a runtime folder (Qt then makes one in /tmp, so this is rare) gets no
// guard at all rather than a clock that will not start.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace rc::platform::qt {

class SingleInstance final : public QObject {
public:
    SingleInstance();
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this start is to run the clock: no clock of this user runs (or the one that ran has
    // just ended), and later starts are heard through on_show from now on. False when the running
    // clock was asked to show itself, or holds on without answering; this start then ends.
    bool claim();

    std::function<void()> on_show;

private:
    enum class Lock { Taken, HeldElsewhere, Unknown };
    Lock lock();
    bool ask_running_to_show();
    void accept();

    QString folder_;
    QString name_;  // "/RoundClock-<display>", the lock's and the socket's name without extension
    int lock_fd_ = -1;
    QLocalServer server_;
};

}  // namespace rc::platform::qt
