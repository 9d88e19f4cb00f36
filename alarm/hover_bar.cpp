// The hover bar beside the dial: hide the clock to the notification area, or close the program.
// It goes away 5 seconds after it was made, and the knob with it unless a countdown runs.
#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "shape/transparent_form.h"

namespace rc {

void Form2::Form_Load() { MakeTransparent(*this); }

void Form2::Image2_Click() {
    if (program_.TrayIconOn == 0) {
        program_.form1().SetTray();
        program_.TrayIconOn = 1;
    } else {
        program_.form1().hide();
    }
    hide();
    program_.form3().hide();
}

void Form2::Image1_Click() { CloseProgram(program_); }

void Form2::Timer1_Timer() {
    program_.unload_form2();
    if (program_.CountdownMin == 0) program_.form3().hide();
}

}  // namespace rc
