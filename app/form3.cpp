/*
 * Builds the knob window, owned by the clock when it exists: the knob picture as its background, a
 * filled shape over it, and a reaction to the pointer moving over it.
 */
#include "app/form3.h"

#include "app/artwork.h"
#include "app/form1.h"
#include "app/program.h"

namespace rc {

Form3::Form3(Program& program)
    : platform::Form(program.runtime(), "Form3", 15, 16, program.has_form1() ? program.form1().hwnd() : 0),
      Shape1(add_control("Shape1", platform::ControlKind::Shape)),
      program_(program) {
    set_picture(artwork::knob());
    Shape1.set_shape(2);
    Shape1.set_back_style(1);
    Shape1.set_border_color(0x2E2E2E);
    Shape1.set_fill_color(0x2E2E2E);
    Shape1.set_fill_style(0);
    Shape1.move(0, 0, 240, 255);
    // Only pointer movement is wired; the knob has no click handler.
    on_mouse_move = [this](const platform::MouseArgs&) { Form_MouseMove(); };
}

}  // namespace rc
