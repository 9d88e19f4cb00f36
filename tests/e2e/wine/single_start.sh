#!/usr/bin/env bash
# A second start while the clock runs opens no second clock: it shows the running clock, hidden in
# the notification area, and ends at once. A start while the clock cannot answer (stopped here, as
# a clock is between its close and its end) waits: when that clock ends without an answer the later
# start becomes the clock, and one that stays silent is taken over after a bounded wait.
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

# The clock windows of one process on the screen: Wine gives each X window its process's id.
clock_of() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" && echo "$id"
    done
    return 0
}
shows_clock() { [ -n "$(clock_of "$1")" ]; }
# later_start NAME: one more start in the background; its process id in LATER (wine's launcher
# hands its process on to the program: the same id).
later_start() {
    wine "$WORK/app/roundclock.exe" >"$WORK/$1.log" 2>&1 &
    LATER=$!
}
running() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
end() { { kill -9 "$1" && wait "$1"; } 2>/dev/null; }
FIRST="$APP_PID"
shows_clock "$FIRST" || fail "the running clock's windows are not those of process $FIRST"
kill -STOP "$FIRST"
later_start third
sleep 3
running "$LATER" || fail "the later start ended while the clock it asked could not answer: $(cat "$WORK/third.log")"
end "$FIRST"
THIRD="$LATER"
until_true 20 shows_clock "$THIRD" || fail "no clock after the silent clock ended: the later start did not take over"

kill -STOP "$THIRD"
began=$(date +%s)
later_start fourth
FOURTH="$LATER"
until_true 40 shows_clock "$FOURTH" || fail "no clock from the later start while the running one stayed silent"
echo "     a silent clock was taken over after $(($(date +%s) - began)) s"
end "$THIRD"
running "$FOURTH" || fail "the clock that took over ended"
APP_PID="$FOURTH"
pass
