// The knob: cut to its oval at load; touching it hides it and shows the framed handle on the clock
// in its place, pausing the countdown while the handle is out.
#include "shape/knob.h"

#include "app/form1.h"
#include "app/form3.h"
#include "app/program.h"
#include "shape/transparent_form.h"

namespace rc {

void PlaceKnob(Program& program, const platform::Control& line) {
    Form1& clock = program.form1();
    Form3& knob = program.form3();
    knob.set_left(double(line.x2()) * 15 + clock.left() - knob.width() / 2);
    knob.set_top(double(line.y2()) * 15 + clock.top() - knob.height() / 2);
}

void Form3::Form_Load() {
    MakeTransparent(*this);
    Shape1.set_visible(false);
}

void Form3::Form_MouseMove() {
    hide();
    Form1& clock = program_.form1();
    clock.Label1.set_back_color(platform::kButtonFaceColour);
    clock.Label1.set_left(clock.Lach.x2() - clock.Label1.width() / 2);
    clock.Label1.set_top(clock.Lach.y2() - clock.Label1.height() / 2);
    clock.Lach.set_visible(true);
    clock.Label1.set_back_style(1);
    clock.Timer2.stop();
    clock.Label1.set_border_style(1);
    clock.Label1.set_visible(true);
}

}  // namespace rc
