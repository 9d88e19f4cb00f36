#include "platform/qt/single_instance.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cctype>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rc::platform::qt {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr qint64 kShowRequestSize = sizeof kShowRequest - 1;
// How long a later start keeps asking a clock that holds the lock but does not answer yet.
constexpr int kAnswerWaitMs = 10000;

// The start of the lock's and the socket's names: one clock per user on each desktop, so that a
// second session of the same user (a remote one beside the local one) gets its own.
QString name_for_this_desktop() {
    QByteArray desktop = qgetenv("WAYLAND_DISPLAY") + qgetenv("DISPLAY");
    for (char& c : desktop)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    // A socket's whole path must stay under 108 bytes.
    return QStringLiteral("/RoundClock-") + QString::fromLatin1(desktop.left(40));
}

}  // namespace

SingleInstance::SingleInstance()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)), name_(name_for_this_desktop()) {
    QObject::connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool SingleInstance::claim() {
    if (folder_.isEmpty()) return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Where the lock cannot be had at all, a second clock is better than none.
        if (lock() != Lock::HeldElsewhere) return true;
        if (ask_running_to_show()) return false;
        // The clock that holds the lock is on its way to listening, or to its end; either way the
        // next round finds out. One that never answers is left alone.
        if (waited.elapsed() > kAnswerWaitMs) return false;
        QThread::msleep(100);
    }
}

SingleInstance::Lock SingleInstance::lock() {
    const QByteArray lock_path = QFile::encodeName(folder_ + name_ + QStringLiteral(".lock"));
    lock_fd_ = ::open(lock_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) return Lock::Unknown;
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_fd_);
        lock_fd_ = -1;
        return Lock::HeldElsewhere;
    }
    const QString socket_path = folder_ + name_ + QStringLiteral(".socket");
    QLocalServer::removeServer(socket_path);  // left by a clock that crashed
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socket_path))
        std::fprintf(stderr, "roundclock: later starts cannot reach this clock: %s\n",
                     qPrintable(server_.errorString()));
    return Lock::Taken;
}

bool SingleInstance::ask_running_to_show() {
    QLocalSocket socket;
    socket.connectToServer(folder_ + name_ + QStringLiteral(".socket"));
    if (!socket.waitForConnected(500)) return false;
    socket.write(kShowRequest, kShowRequestSize);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kShowRequestSize) return;
            // Only the request is read; anything else a stray client sends is dropped.
            const QByteArray request = socket->read(kShowRequestSize);
            socket->readAll();
            if (request == kShowRequest && on_show) on_show();
        });
    }
}

}  // namespace rc::platform::qt
