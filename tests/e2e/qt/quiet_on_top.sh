#!/usr/bin/env bash
# On openbox the clock sits on top without ever asking for attention: at start, at the
# quarter-hour chime, at a click and at the alarm minute, above an ordinary window that has the
# focus (the same check as on GNOME's compositor, tests/e2e/gnome/lib/quiet.sh).
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/../gnome/lib/quiet.sh"
start_desktop quiet_on_top --no-sound
run_quiet_on_top
