#pragma once
// One clock per user (on each desktop the user is logged in to) on Linux. The first start locks a
// file in the user's runtime folder ($XDG_RUNTIME_DIR) and listens on a local socket beside it. A
// later start asks over the socket and ends once the running clock answers that it has shown itself.
// A clock on its way out does not answer, and the socket of one that has ended closes: the later
// start then takes the lock and becomes the clock. One that gives no answer for ten seconds (hung,
// or stopped) is taken over: the later start listens on the socket in its place and runs. The
// kernel drops the lock with the process that held it, so a crash leaves nothing that stops the
// next start, and the socket file a crash leaves behind is replaced by the next clock.
//
// A plain socket watched by Qt's socket notifier: Qt's network library would bring far more into
// the process than these few calls.
//
// Leaves out: a user without a runtime folder (Qt then makes one in /tmp, so this is rare) gets no
// guard at all rather than a clock that will not start. A clock that was taken over and then comes
// back to life (a stopped process continued) runs beside the one that took its place.
#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rc::platform::qt {

class SingleInstance final {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this start is to run the clock: no clock of this user runs (or the one that ran has
    // ended, or does not answer), and later starts are heard through on_show from now on. False when
    // the running clock has answered that it showed itself; this start then ends.
    bool claim();

    // A later start asks for the clock; true when it was shown. False tells the later start that
    // there is no clock here to show (this one is closing), and it takes over.
    std::function<bool()> on_show;

private:
    enum class Lock { Taken, HeldElsewhere, Unknown };
    Lock lock();
    bool ask_running_to_show(int wait_ms);
    void listen();
    void accept();
    void serve(int connection);
    void drop(int connection);

    QString folder_;
    QString name_;  // "/RoundClock-<display>", the lock's and the socket's name without extension
    QByteArray socket_path_;
    int lock_fd_ = -1;
    int listen_fd_ = -1;
    std::unique_ptr<QSocketNotifier> listening_;
    std::map<int, std::unique_ptr<QSocketNotifier>> connections_;
    // Notifiers of answered connections, freed at the next event rather than inside their own signal.
    std::vector<std::unique_ptr<QSocketNotifier>> retired_;
};

}  // namespace rc::platform::qt
