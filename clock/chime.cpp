// The quarter-hour chime: a visible clock comes back on top and plays the signal; a clock hidden in
// the notification area stays silent.
#include "app/form1.h"
#include "app/program.h"
#include "clock/sound.h"

namespace rc {

void Form1::Pink() {
    const bool shown = visible();
    TopmostOff = 0;
    if (!shown) return;
    on_top_with_knob();
    PlaySignal(program_);
}

}  // namespace rc
