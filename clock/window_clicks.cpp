// Clicks on the clock: a click puts the clock and its knob back on top (and reads the settings
// again); a double click takes both out of the topmost layer until something puts them back.
#include "app/form1.h"
#include "app/form3.h"
#include "app/form4.h"
#include "app/program.h"
#include "clock/topmost.h"
#include "settings/settings.h"

namespace rc {

void Form1::Form_Click() {
    program_.form4().check_size(LoadSettings(program_));
    on_top_with_knob();
}

void Form1::Form_DblClick() {
    SetNotOnTop(program_.native(), hwnd());
    SetNotOnTop(program_.native(), program_.form3().hwnd());
    TopmostOff = 1;
}

}  // namespace rc
