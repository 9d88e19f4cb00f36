#!/usr/bin/env bash
# A moment after a menu command the program pins its own front window (the file dialog it opens)
# in the topmost layer; another program's window that has the focus then stays an ordinary window.
. "$(dirname "$0")/lib/session.sh"
start_session menu_raise
launch_app "2026-01-01 10:20:00"
wait_for_window Form1

# Another program, in front with the keyboard focus.
wine notepad >"$WORK/notepad.log" 2>&1 &
notepad_open() { OTHER="$(xdotool search --onlyvisible --name 'Notepad' 2>/dev/null | head -n 1)" && [ -n "$OTHER" ]; }
until_true 30 notepad_open || fail "the other program's window did not open"
# Clear of the notification icon's window in the top left corner.
xdotool windowmove --sync "$OTHER" 500 400 windowactivate --sync "$OTHER" 2>/dev/null
pinned() { xprop -id "$OTHER" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
! pinned || fail "the other program's window is pinned before any command"

# Size 0.5 rebuilds the clock; the focus goes back to the other program as the old clock goes.
choose_half_size
half_size() { read -r _ _ W _ <<<"$(window_geometry Form1)" && [ "$W" = 100 ]; }
until_true 10 half_size || fail "the clock was not rebuilt at size 0.5"
sleep 1
FRONT="$(xdotool getactivewindow 2>/dev/null)"
pinned && fail "the other program's window was pinned above everything (the active window is $FRONT, the other $OTHER)"
pass
