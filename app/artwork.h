#pragma once
// The program's own pictures, drawn in code so that every build makes the same pixels and nothing
// has to be shipped beside the executable.
#include "platform/picture.h"

namespace rc::artwork {

platform::Picture dial();               // 200 x 200: silver rim, numerals 1 to 12, white centre; opaque
platform::Picture alarm_indicator();    // 32 x 32: a small bell, transparent around it
platform::Picture hide_button();        // 26 x 16: rounded teal button with a white bar
platform::Picture close_button();       // 15 x 16: round teal button with a red cross
platform::Picture knob();               // 15 x 16: round teal knob
platform::Picture program_icon(int size = 48);  // size x size: a small clock face, transparent around it

}  // namespace rc::artwork
