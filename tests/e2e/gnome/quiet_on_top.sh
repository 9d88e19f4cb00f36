#!/usr/bin/env bash
# On GNOME's compositor the clock sits on top without ever asking for attention: at start (with
# its "no notification area" box up), at the quarter-hour chime, at a click and at the alarm
# minute, above an ordinary window that has the focus (see lib/quiet.sh).
. "$(dirname "$0")/lib/mutter.sh"
. "$(dirname "$0")/lib/quiet.sh"
start_mutter_desktop quiet_on_top
run_quiet_on_top
