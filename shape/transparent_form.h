#pragma once
// The platform side of the region builder: cuts a window to the exclusive-or of its controls.
#include "platform/form.h"

namespace rc {

// Switches the window's control unit to pixels for good, then gives the window the outline of its
// controls (visible or not). A framed window cannot be cut: the program says so and ends.
void MakeTransparent(platform::Form& form);

}  // namespace rc
