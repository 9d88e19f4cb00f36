#!/usr/bin/env bash
# The quarter-hour chime of a shown clock reaches the sound device at 10:15:00, and nothing is
# played before.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop chime
start_recording
launch_clock "2026-01-01 10:14:55"
wait_shown Form1 >/dev/null
[ "$(since_launch)" -lt 4 ] || fail "the clock took too long to start for the chime to be checked"
at_tenths 45  # 10:14:59.5
loud 0.01 && fail "sound was played before 10:15:00 (peak $(sound_peak))"
until_true 8 loud 0.1 || fail "no chime at 10:15:00 (peak $(sound_peak))"
shown Form1 || fail "the clock is not shown any more"
pass "silent before 10:15:00, the chime at 10:15:00 with a peak of $(sound_peak)"
