// One clock per user: a later start ends only on the running clock's answer that it showed itself;
// a clock on its way out answers no and ends, and the later start becomes the clock. The later start
// runs in a child process, as it does on the desktop; the running clock answers on this process's
// event loop (the binary's Qt application).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qt/single_instance.h"

namespace rc::platform::qt {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        char folder[] = "/tmp/rc-single-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        folder_ = folder;
        had_folder_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", folder_.c_str());
    }
    void TearDown() override {
        if (had_folder_) qputenv("XDG_RUNTIME_DIR", saved_);
        else qunsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // A later start in a child process, while this one runs its event loop and calls `between` on
    // each round; whether the later start was to run the clock, and after how many milliseconds.
    std::optional<std::pair<bool, qint64>> later_start(const std::function<void()>& between) {
        QElapsedTimer took;
        took.start();
        const pid_t child = ::fork();
        if (child == 0) {
            // As a start of its own: without this process's lock and socket, which a program
            // started anew never holds.
            ::close_range(3, ~0U, 0);
            SingleInstance later;
            ::_exit(later.claim() ? 1 : 0);
        }
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (took.elapsed() > 30000) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return std::nullopt;
            }
            QCoreApplication::processEvents();
            between();
            QThread::msleep(5);
        }
        if (!WIFEXITED(status)) return std::nullopt;
        return std::pair{WEXITSTATUS(status) == 1, took.elapsed()};
    }

    std::string folder_;
    bool had_folder_ = false;
    QByteArray saved_;
};

TEST_F(SingleInstanceTest, TheLaterStartEndsOnceTheRunningClockHasShownItself) {
    auto running = std::make_unique<SingleInstance>();
    ASSERT_TRUE(running->claim()) << "no clock runs yet";
    int asked = 0;
    running->on_show = [&asked] { return ++asked, true; };
    const auto later = later_start([] {});
    ASSERT_TRUE(later) << "the later start did not end within 30 s";
    EXPECT_FALSE(later->first) << "a second clock beside one that answered";
    EXPECT_EQ(asked, 1);
}

TEST_F(SingleInstanceTest, AClockOnItsWayOutAnswersNoAndTheLaterStartBecomesTheClock) {
    auto running = std::make_unique<SingleInstance>();
    ASSERT_TRUE(running->claim());
    bool closing = false;
    running->on_show = [&closing] { return closing = true, false; };
    // The closing clock ends a moment after it has said no, giving up its lock.
    const auto later = later_start([&] {
        if (closing) running.reset();
    });
    ASSERT_TRUE(later) << "the later start did not end within 30 s";
    EXPECT_TRUE(closing) << "the running clock was never asked";
    EXPECT_TRUE(later->first) << "no clock: the later start ended on a clock that was closing";
    EXPECT_LT(later->second, 8000) << "the later start waited as for a silent clock";
}

}  // namespace
}  // namespace rc::platform::qt
