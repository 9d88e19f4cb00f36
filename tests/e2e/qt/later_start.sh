#!/usr/bin/env bash
# A later start always leaves one clock. While the running clock cannot answer (stopped here, as a
# clock is between its close and its end) the later start waits: when that clock ends without an
# answer the later start becomes the clock, and one that stays silent is taken over after a bounded
# wait. A clock that answers shows itself, and the later start ends at once.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop later_start

# start_again NAME: another start of the program, in the background; its pid in LATER_PID.
start_again() {
    "$WORK/app/roundclock" >"$WORK/$1.log" 2>&1 &
    LATER_PID=$!
    PIDS+=("$LATER_PID")
}
# shows_clock PID: that process has its clock window on the screen.
shows_clock() {
    local id
    for id in $(windows_of Form1); do
        mapped "$id" && xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" && return 0
    done
    return 1
}
running() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
# end PID: kills a clock, and reaps it without the shell's word on it.
end() { { kill -9 "$1" && wait "$1"; } 2>/dev/null; }

launch_clock "2026-01-01 10:20:00"
wait_shown Form1 >/dev/null
FIRST=$CLOCK_PID

# The clock cannot answer when the later start asks, and then ends without a word.
kill -STOP "$FIRST"
start_again second
SECOND=$LATER_PID
sleep 2
running "$SECOND" || fail "the later start ended while the clock it asked could not answer: $(cat "$WORK/second.log")"
end "$FIRST"
until_true 8 shows_clock "$SECOND" || fail "no clock after the silent clock ended: the later start did not take over"

# The clock stays silent: the later start takes its place after a bounded wait.
kill -STOP "$SECOND"
began=$(date +%s)
start_again third
THIRD=$LATER_PID
until_true 30 shows_clock "$THIRD" || fail "no clock from the later start while the running one stayed silent"
took=$(($(date +%s) - began))
end "$SECOND"

# A clock that answers: the later start shows it and ends.
hide_clock
shows_clock "$THIRD" && fail "the clock did not hide"
began_ms=$(date +%s%N)
timeout 30 "$WORK/app/roundclock" >"$WORK/fourth.log" 2>&1
status=$?
answered_ms=$((($(date +%s%N) - began_ms) / 1000000))
[ "$status" -eq 0 ] || fail "the start beside an answering clock ended with status $status"
until_true 5 shows_clock "$THIRD" || fail "the answering clock was not shown by the later start"
running "$THIRD" || fail "the answering clock ended"
clocks=0
for id in $(windows_of Form1); do mapped "$id" && clocks=$((clocks + 1)); done
[ "$clocks" -eq 1 ] || fail "$clocks clock windows on the screen"
pass "a silent clock was taken over after ${took} s; an answering one was shown and the start ended after ${answered_ms} ms"
