#!/usr/bin/env bash
# On openbox the end of a countdown brings the clock, taken out of the topmost layer before, back
# above the focused ordinary window without asking for attention, and while it is out of the layer
# the knob goes beneath that window with the clock (the same check as on GNOME's compositor,
# tests/e2e/gnome/lib/quiet.sh).
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/../gnome/lib/quiet.sh"
start_desktop quiet_countdown --no-sound
run_quiet_countdown
