#!/usr/bin/env bash
# The hover bar's hide button puts the clock away into the notification area, and a double click
# on the notification icon brings it back.
. "$(dirname "$0")/lib/session.sh"
start_session tray_show
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"

# Moving over the face shows the hover bar; its left button hides the clock.
hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form2 10
hide_with_bar

wait_for_window "Wine System Tray" 20
read -r TX TY TW TH <<<"$GEOMETRY"
xdotool mousemove $((TX + 10)) $((TY + 10)) click --repeat 2 --delay 100 1
wait_for_window Form1 5
[ "$GEOMETRY" = "$X $Y $W $H" ] || fail "the clock came back at $GEOMETRY instead of $X $Y $W $H"
pass
