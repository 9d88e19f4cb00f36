#include "platform/timer.h"

#include "platform/form.h"
#include "platform/runtime.h"

namespace rc::platform {

Timer::Timer(Form& owner, std::string name, int interval_ms, bool enabled, TimerAlignment alignment)
    : owner_(owner), name_(std::move(name)), interval_(interval_ms), enabled_(enabled), alignment_(alignment) {}

Timer::~Timer() { detach(); }

void Timer::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!owner_.loaded()) return;
    if (on) {
        attach();
    } else if (armed_) {
        owner_.runtime().native().stop_timer(id_);
        armed_ = false;
    }
}

void Timer::set_interval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (armed_) owner_.runtime().native().start_timer(id_, interval_, alignment_);
    else if (enabled_ && owner_.loaded()) attach();
}

void Timer::attach() {
    if (id_ == 0) id_ = owner_.runtime().register_timer(*this);
    // An interval of 0 means the timer never ticks, enabled or not.
    if (enabled_ && interval_ > 0 && !armed_) {
        owner_.runtime().native().start_timer(id_, interval_, alignment_);
        armed_ = true;
    }
}

void Timer::detach() {
    if (id_ == 0) return;
    if (armed_) owner_.runtime().native().stop_timer(id_);
    armed_ = false;
    owner_.runtime().unregister_timer(id_);
    id_ = 0;
}

void Timer::fire() {
    if (enabled_ && on_tick) on_tick();
}

}  // namespace rc::platform
