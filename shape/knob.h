#pragma once
// The knob window's placement on the tip of a hand of the clock.
#include "platform/control.h"

namespace rc {

class Program;

// Centres the knob on the tip of `line` (a hand of the clock); does not show it.
void PlaceKnob(Program& program, const platform::Control& line);

}  // namespace rc
