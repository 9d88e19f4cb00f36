#include "platform/qt/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rc::platform::qt {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
// How long a later start waits for the clock that holds the lock before it takes that clock's place.
// Long enough for a clock on a loaded machine to get to its event loop, short enough that a user
// who starts the clock again still gets one.
constexpr int kAnswerWaitMs = 10000;

// The start of the lock's and the socket's names: one clock per user on each desktop, so that a
// second session of the same user (a remote one beside the local one) gets its own.
QString name_for_this_desktop() {
    QByteArray desktop = qgetenv("WAYLAND_DISPLAY") + qgetenv("DISPLAY");
    for (char& c : desktop)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    return QStringLiteral("/RoundClock-") + QString::fromLatin1(desktop.left(40));
}

// False when the path does not fit a socket address (108 bytes with its NUL).
bool socket_address(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

int new_socket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

bool send_whole(int fd, const char* text) {
    const std::size_t size = std::strlen(text);
    // No SIGPIPE from a peer that has gone: that signal would end this process.
    return ::send(fd, text, size, MSG_NOSIGNAL) == ssize_t(size);
}

}  // namespace

SingleInstance::SingleInstance()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)),
      name_(name_for_this_desktop()),
      socket_path_(QFile::encodeName(folder_ + name_ + QStringLiteral(".socket"))) {}

SingleInstance::~SingleInstance() {
    while (!connections_.empty()) drop(connections_.begin()->first);
    listening_.reset();
    if (listen_fd_ >= 0) ::close(listen_fd_);
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool SingleInstance::claim() {
    if (folder_.isEmpty()) return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (ask_running_to_show(int(std::max<qint64>(kAnswerWaitMs - waited.elapsed(), 0)))) return false;
        switch (lock()) {
        case Lock::Taken: listen(); return true;
        case Lock::Unknown: return true;  // where the lock cannot be had at all, a second clock is better than none
        case Lock::HeldElsewhere: break;
        }
        // The clock that holds the lock is on its way to listening, or to its end: the next round
        // finds out. One that has not answered in all this time is taken over.
        if (waited.elapsed() >= kAnswerWaitMs) {
            std::fprintf(stderr, "roundclock: the running clock does not answer; this one takes its place\n");
            listen();
            return true;
        }
        QThread::msleep(100);
    }
}

SingleInstance::Lock SingleInstance::lock() {
    const QByteArray lock_path = QFile::encodeName(folder_ + name_ + QStringLiteral(".lock"));
    const int fd = ::open(lock_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Lock::Unknown;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Lock::HeldElsewhere;
    }
    lock_fd_ = fd;
    return Lock::Taken;
}

bool SingleInstance::ask_running_to_show(int wait_ms) {
    sockaddr_un address;
    if (!socket_address(socket_path_, address)) return false;
    const int fd = new_socket();
    if (fd < 0) return false;
    // Refused or missing: nobody listens. EAGAIN: a clock that holds connections it does not take.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !send_whole(fd, kShowRequest)) {
        ::close(fd);
        return false;
    }
    char answer[sizeof kShownAnswer] = {};
    std::size_t got = 0;
    QElapsedTimer waited;
    waited.start();
    while (got < std::strlen(kShownAnswer)) {
        const qint64 left = wait_ms - waited.elapsed();
        if (left <= 0) break;
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = ::recv(fd, answer + got, std::strlen(kShownAnswer) - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // closed without an answer: that clock is ending
        got += std::size_t(n);
    }
    ::close(fd);
    return got == std::strlen(kShownAnswer) && std::memcmp(answer, kShownAnswer, got) == 0;
}

void SingleInstance::listen() {
    sockaddr_un address;
    const bool fits = socket_address(socket_path_, address);
    const int fd = fits ? new_socket() : -1;
    if (fd >= 0) {
        // Left by a clock that crashed, or by one that no longer answers.
        ::unlink(socket_path_.constData());
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::chmod(socket_path_.constData(), 0600) == 0 && ::listen(fd, 16) == 0) {
            listen_fd_ = fd;
            listening_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(listening_.get(), &QSocketNotifier::activated, listening_.get(), [this] { accept(); });
            return;
        }
    }
    std::fprintf(stderr, "roundclock: later starts cannot reach this clock: %s\n",
                 fits ? std::strerror(errno) : "the runtime folder's path is too long for a socket");
    if (fd >= 0) ::close(fd);
}

void SingleInstance::accept() {
    retired_.clear();
    for (;;) {
        const int connection = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR) continue;
            return;
        }
        auto notifier = std::make_unique<QSocketNotifier>(connection, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this, connection] { serve(connection); });
        connections_[connection] = std::move(notifier);
    }
}

// The later start sends its request in one piece, so it is read in one; anything else a stray
// client sends only ends its connection.
void SingleInstance::serve(int connection) {
    retired_.clear();
    char request[sizeof kShowRequest] = {};
    const ssize_t n = ::recv(connection, request, std::strlen(kShowRequest), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    const bool asked = n == ssize_t(std::strlen(kShowRequest)) && std::memcmp(request, kShowRequest, std::size_t(n)) == 0;
    if (asked && on_show && on_show()) send_whole(connection, kShownAnswer);
    drop(connection);
}

void SingleInstance::drop(int connection) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    found->second->setEnabled(false);
    retired_.push_back(std::move(found->second));
    connections_.erase(found);
    ::close(connection);
}

}  // namespace rc::platform::qt
