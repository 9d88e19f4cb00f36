#include "tools/soak/user.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"

namespace rc::soak {

using platform::Button;

void User::at(const platform::Form& form, double x, double y) {
    native_.pointer_move(form.pixel_rect().left + int(x), form.pixel_rect().top + int(y));
}

// Halfway from the pivot to the bottom of the dial: on the face, away from the knob and the hands'
// tips wherever they point.
void User::over_face() {
    const clock::FaceGeometry& face = program_.form1().Face;
    at(program_.form1(), face.CenterX, face.CenterY + face.SecondLen / 2);
}

void User::step_away() {
    const platform::PixelRect screen = native_.screen_rect();
    native_.pointer_move(screen.right - 1, screen.bottom - 1);
}

// Over the face (the knob comes), onto the knob (it turns into the handle), onto the handle and
// press.
bool User::grab_handle() {
    Form1& clock = program_.form1();
    over_face();
    const platform::PixelRect knob = program_.form3().pixel_rect();
    at(program_.form3(), knob.width() / 2, knob.height() / 2);
    if (!clock.Label1.visible()) return false;
    at(clock, clock.Lach.x2(), clock.Lach.y2());
    native_.pointer_down(Button::Left);
    return program_.DragOn == 1;
}

bool User::drag_handle(int first_dx, DialPoint point, std::int64_t hold_ms, const Step& mode_chosen) {
    const bool grabbed = grab_handle();
    Form1& clock = program_.form1();
    at(clock, clock.Lach.x2() + first_dx, clock.Lach.y2());
    if (mode_chosen) mode_chosen();
    if (hold_ms > 0) native_.advance(hold_ms);
    // The handle's place is read against a point 8 pixels above the pivot; a radius well inside
    // the dial keeps the pointer on the clock.
    const clock::FaceGeometry& face = clock.Face;
    const double radius = 0.8 * face.SecondLen, angle = point.turns * 2 * 3.14159265358979;
    at(clock, face.CenterX + radius * std::sin(angle), face.CenterY - 8 - radius * std::cos(angle));
    native_.pointer_up(Button::Left);
    const bool released = program_.DragOn == 0;
    step_away();
    return grabbed && released;
}

bool User::hide_to_tray() {
    over_face();
    if (!program_.has_form2() || !program_.form2().visible()) return false;
    at(program_.form2(), 5, 5);
    native_.pointer_down(Button::Left);
    native_.pointer_up(Button::Left);
    step_away();
    return true;
}

void User::show_from_tray() {
    native_.tray_notify(platform::TrayEvent::LeftDoubleClick);
}

bool User::close_program() {
    over_face();
    if (!program_.has_form2() || !program_.form2().visible()) return false;
    at(program_.form2(), 40, 8);
    native_.pointer_down(Button::Left);
    native_.pointer_up(Button::Left);
    return true;
}

}  // namespace rc::soak
