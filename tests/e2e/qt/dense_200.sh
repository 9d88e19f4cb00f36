#!/usr/bin/env bash
# A desktop at 200 %, as desktops set it on X11 (Xft.dpi 192): the clock is drawn in device pixels,
# twice its size, its outline exactly the 400 px disc, the knob and the hover bar where they belong.
# Big enough for the layout of the clock window (663 x 348) at 200 %, as on the desktop at 100 %.
SCREEN_SIZE=1920x1200
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/lib/dense_screen.sh"
start_desktop dense_200
echo "Xft.dpi: 192" | xrdb -merge
dense_clock 2
pass "at 200 % the clock is the 400 px disc at $FACE_GEOMETRY with its hands at 10:14:5x, its knob and hover bar in place"
