#!/usr/bin/env bash
# As a Wayland desktop starts it, with no notification area: the clock runs, and says once that it has
# no icon, and that only a new start gets one (Qt looks for a D-Bus notification area only then).
. "$(dirname "$0")/lib/session.sh"
start_session no_host 1 --no-tray
launch_clock overlay
until_true 10 clock_shown || fail "the clock is not on the screen"
until_true 5 grep -q "no notification area" "$WORK/clock.log" || fail "nothing said about the missing notification area"
sleep 1
clock_running || fail "the clock ended"
count=$(grep -c "no notification area" "$WORK/clock.log")
[ "$count" -eq 1 ] || fail "the missing notification area was told $count times"
grep -q "start the clock again" "$WORK/clock.log" || fail "told: $(grep "no notification area" "$WORK/clock.log")"
pass "no host: the clock runs and says once to start it again once a notification area runs"
