#pragma once
// The soak's user: the gestures a person makes on the clock, through the virtual pointer and the
// notification icon only, as the tests make them. Each returns whether it could be made as meant
// (the handle was there to grab, the bar's button was there to press).
#include <cmath>
#include <cstdint>
#include <functional>

#include "app/program.h"
#include "platform/virtual/virtual_native.h"

namespace rc::soak {

// A point of the dial as an angle from 12 o'clock, clockwise, in turns (0.25 is 3 o'clock).
struct DialPoint {
    double turns = 0;
};

class User {
public:
    User(Program& program, platform::VirtualNative& native) : program_(program), native_(native) {}

    // Grabs the handle, moves it a pixel to the left (the alarm) or to the right (the countdown) to
    // choose what it sets, calls `mode_chosen`, holds it there for `hold_ms` of virtual time and
    // lets it go at `point`.
    using Step = std::function<void()>;
    bool set_alarm(DialPoint point, std::int64_t hold_ms, const Step& mode_chosen) {
        return drag_handle(-1, point, hold_ms, mode_chosen);
    }
    bool set_countdown(DialPoint point, std::int64_t hold_ms, const Step& mode_chosen) {
        return drag_handle(+1, point, hold_ms, mode_chosen);
    }
    // Over the face, then the hover bar's left button.
    bool hide_to_tray();
    // A double click on the notification icon.
    void show_from_tray();
    // Over the face, then the hover bar's right button.
    bool close_program();
    // Takes the pointer off every window, where it causes nothing.
    void step_away();

private:
    bool drag_handle(int first_dx, DialPoint point, std::int64_t hold_ms, const Step& mode_chosen);
    bool grab_handle();
    void at(const platform::Form& form, double x, double y);
    void over_face();

    Program& program_;
    platform::VirtualNative& native_;
};

}  // namespace rc::soak
