#!/usr/bin/env bash
# A fractional scale, 150 % (QT_SCALE_FACTOR=1.5): the clock's outline is exactly the 300 px disc,
# the hands, the knob and the hover bar in place, each rounded to the device pixel.
# Big enough for the layout of the clock window (663 x 348) at 200 %, as on the desktop at 100 %.
SCREEN_SIZE=1920x1200
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/lib/dense_screen.sh"
start_desktop dense_150
export QT_SCALE_FACTOR=1.5
dense_clock 1.5
pass "at 150 % the clock is the 300 px disc at $FACE_GEOMETRY with its hands at 10:14:5x, its knob and hover bar in place"
