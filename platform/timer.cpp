/*
 * Drives a native timer through the owning form's runtime as the timer's enabled flag, its
 * interval and the form's loaded state change. attach registers the timer with the runtime for an
 * id and arms it, and detach stops and unregisters it. armed_ records whether a native timer is
 * running. With WallSecond alignment, each arm builds a WallSecondPacer: the first native timer is
 * a one-shot aimed at the next second boundary, and each firing asks the pacer whether to tick and
 * how to re-arm.
 */
#include "platform/timer.h"

#include "platform/form.h"
#include "platform/runtime.h"

namespace rc::platform {

Timer::Timer(Form& owner, std::string name, int interval_ms, bool enabled, TimerAlignment alignment)
    : owner_(owner), name_(std::move(name)), interval_(interval_ms), enabled_(enabled), alignment_(alignment) {}

Timer::~Timer() { detach(); }

Native& Timer::native() { return owner_.runtime().native(); }

void Timer::arm() {
    if (alignment_ == TimerAlignment::WallSecond) {
        // The pacer is rebuilt on every arm, so pacing always starts afresh from the current wall
        // time and the platform's slack.
        pacer_.emplace(native().timer_slack_ms());
        const WallSecondPacer::Arm first = pacer_->start(native().wall_clock_ms());
        native().start_timer(id_, first.interval_ms, first.repeating);
    } else {
        native().start_timer(id_, interval_, true);
    }
    armed_ = true;
}

void Timer::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // While the form is not loaded only the flag changes, and a later attach arms it.
    if (!owner_.loaded()) return;
    if (on) {
        attach();
    } else if (armed_) {
        native().stop_timer(id_);
        armed_ = false;
    }
}

void Timer::set_interval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // An interval of zero or less stops a running timer, as attach would refuse to arm it.
    if (armed_ && interval_ <= 0) {
        native().stop_timer(id_);
        armed_ = false;
    } else if (armed_) {
        arm();
    } else if (enabled_ && owner_.loaded()) attach();
}

void Timer::attach() {
    // The id is obtained once and kept until detach.
    if (id_ == 0) id_ = owner_.runtime().register_timer(*this);
    // An interval of 0 means the timer never ticks, enabled or not.
    if (enabled_ && interval_ > 0 && !armed_) arm();
}

void Timer::detach() {
    if (id_ == 0) return;
    if (armed_) native().stop_timer(id_);
    armed_ = false;
    owner_.runtime().unregister_timer(id_);
    id_ = 0;
}

void Timer::fire() {
    if (pacer_ && armed_) {
        const WallSecondPacer::Firing firing = pacer_->fire(native().wall_clock_ms());
        // Armed again before the handler runs, so that a handler which stops or restarts the timer
        // has the last word.
        if (firing.rearm) native().start_timer(id_, firing.rearm->interval_ms, firing.rearm->repeating);
        // A firing within a second that already ticked reaches no handler.
        if (!firing.tick) return;
    }
    // A handler runs only while the timer is enabled and a handler is set.
    if (enabled_ && on_tick) on_tick();
}

}  // namespace rc::platform
