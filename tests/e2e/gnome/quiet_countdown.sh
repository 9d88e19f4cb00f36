#!/usr/bin/env bash
# On GNOME's compositor the end of a countdown brings the clock, taken out of the topmost layer
# before, back above the focused ordinary window without asking for attention (see lib/quiet.sh).
. "$(dirname "$0")/lib/mutter.sh"
. "$(dirname "$0")/lib/quiet.sh"
start_mutter_desktop quiet_countdown
run_quiet_countdown
