#pragma once
// A window timer: ticks on the user-interface thread every Interval milliseconds while enabled.
#include <functional>
#include <optional>
#include <string>

#include "platform/native.h"
#include "platform/wall_second.h"

namespace rc::platform {

class Form;

enum class TimerAlignment {
    None,        // every interval from the moment it was started
    WallSecond,  // just after each wall-clock second begins, so a 1 s tick never skips or repeats
};

class Timer {
public:
    Timer(Form& owner, std::string name, int interval_ms, bool enabled,
          TimerAlignment alignment = TimerAlignment::None);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    TimerId id() const { return id_; }

    // Enabling a timer that already runs leaves its schedule alone: repeated requests (a pointer
    // moving on and on) must not postpone the tick for ever.
    void set_enabled(bool on);
    void start() { set_enabled(true); }
    void stop() { set_enabled(false); }
    // Starts the interval afresh, running or not.
    void restart() {
        stop();
        start();
    }
    void set_interval(int ms);

    // Called by the window: arm or disarm the native timer as the window loads and unloads.
    void attach();
    void detach();
    // The native timer fired.
    void fire();

    std::function<void()> on_tick;

private:
    Native& native();
    // Starts the native timer afresh for this timer's interval and alignment.
    void arm();

    Form& owner_;
    std::string name_;
    int interval_;
    bool enabled_;
    TimerAlignment alignment_;
    TimerId id_ = 0;
    bool armed_ = false;
    std::optional<WallSecondPacer> pacer_;  // WallSecond: the pacing of the running tick
};

}  // namespace rc::platform
