#!/usr/bin/env bash
# Without a sound device the quarter hour passes without a crash and without a pile of messages:
# one line on the standard error stream says why the chime stays silent.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop no_sound --no-sound
launch_clock "2026-01-01 10:14:57"
wait_shown Form1 >/dev/null
at_tenths 60  # 10:15:03
clock_running || fail "the clock ended at the quarter hour"
shown Form1 || fail "the clock is not shown"
count=$(grep -c "roundclock: " "$WORK/clock.log")
[ "$count" -eq 1 ] && grep -q "no sound output device" "$WORK/clock.log" ||
    fail "expected one line about the missing sound device, found: $(grep "roundclock: " "$WORK/clock.log" | tr '\n' '|')"
pass "no sound device: the chime was skipped with one line on stderr"
