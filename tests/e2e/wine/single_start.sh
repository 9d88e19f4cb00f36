#!/usr/bin/env bash
# A second start while the clock runs opens no second clock: it shows the running clock, hidden in
# the notification area, and ends at once.
. "$(dirname "$0")/lib/session.sh"
start_session single_start
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"

hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form2 10
hide_with_bar

began=$(date +%s%N)
timeout 30 wine "$WORK/app/roundclock.exe" >"$WORK/second.log" 2>&1
status=$?
took_ms=$((($(date +%s%N) - began) / 1000000))
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_for_window Form1 5
clocks="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | wc -l)"
[ "$clocks" -eq 1 ] || fail "$clocks clock windows after the second start"
kill -0 "$APP_PID" 2>/dev/null || fail "the running clock ended"
echo "     the second start ended after $took_ms ms"
pass
