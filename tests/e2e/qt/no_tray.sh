#!/usr/bin/env bash
# Without a notification area the clock still runs and says once why it has no icon: a line on
# the standard error stream and a note on the screen.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop no_tray --no-tray
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
note_shown() {
    local id
    for id in $(xdotool search --onlyvisible --class roundclock 2>/dev/null); do
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q 'Часовник' && return 0
    done
    return 1
}
until_true 10 note_shown || fail "no note on the screen about the missing notification area"
screenshot note
sleep 2
clock_running || fail "the clock ended"
shown Form1 || fail "the clock is not shown"
count=$(grep -c "no notification area" "$WORK/clock.log")
[ "$count" -eq 1 ] || fail "the missing notification area was told $count times on stderr"
pass "no tray: the clock runs, told once on stderr and once on the screen"
