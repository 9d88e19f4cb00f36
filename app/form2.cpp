/*
 * Builds the hover bar with a hide button and a close button side by side, and wires their clicks
 * and the bar's timer to its handlers.
 */
#include "app/form2.h"

#include "app/artwork.h"
#include "app/form1.h"
#include "app/program.h"

namespace rc {

using platform::ControlKind;

Form2::Form2(Program& program)
    : platform::Form(program.runtime(), "Form2", 48, 17, program.has_form1() ? program.form1().hwnd() : 0),
      Timer1(add_timer("Timer1", 5000, true)),
      Image2(add_control("Image2", ControlKind::Image)),
      Image1(add_control("Image1", ControlKind::Image)),
      program_(program) {
    Image2.set_picture(artwork::hide_button());
    Image2.move(0, 0, 390, 240);
    Image1.set_picture(artwork::close_button());
    Image1.move(480, 0, 225, 240);
    Image2.on_click = [this] { Image2_Click(); };
    Image1.on_click = [this] { Image1_Click(); };
    Timer1.on_tick = [this] { Timer1_Timer(); };
}

}  // namespace rc
