#!/usr/bin/env bash
# A clock hidden in the notification area lets the quarter hour pass in silence.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop chime_hidden
start_recording
launch_clock "2026-01-01 10:14:48"
wait_shown Form1 >/dev/null
hide_clock
[ "$(since_launch)" -le 9 ] || fail "hiding the clock took too long to see the quarter hour come"
at_tenths 150  # 10:15:03
clock_running || fail "the clock ended"
shown Form1 && fail "the clock came back by itself"
loud 0.01 && fail "a sound was played at the quarter hour although the clock was hidden (peak $(sound_peak))"
pass "hidden at the quarter hour, the clock played nothing (peak $(sound_peak))"
