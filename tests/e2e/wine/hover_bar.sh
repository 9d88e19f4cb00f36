#!/usr/bin/env bash
# The hover bar: pointer movement over the face brings it beside the dial, with the knob at 12, and
# both go about 5 seconds later. The bar's close button ends the program with the settings written
# and the notification icon gone.
. "$(dirname "$0")/lib/session.sh"
start_session hover_bar
SETTINGS="$WORK/app/ZapisNastroika.txt"
[ ! -e "$SETTINGS" ] || fail "the package already holds a settings file"
xdotool mousemove 1000 740
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
sleep 1
window_geometry Form2 >/dev/null && fail "the hover bar showed before the pointer came over the clock"

hover_face "$X" "$Y" "$W" "$H"
until_true 3 window_geometry Form2 >/dev/null || fail "no hover bar after the pointer moved over the face"
SHOWN=$(now)
xdotool mousemove 1000 740
[ "$(window_geometry Form2)" = "$((X + W)) $((Y + 17)) 48 17" ] ||
    fail "the hover bar is at $(window_geometry Form2), not beside the dial at $((X + W)) $((Y + 17))"
buttons_drawn() { screenshot bar && pixels icon "$WORK/bar.png" $((X + W)) $((Y + 17)) 48 17 2>/dev/null; }
until_true 2 buttons_drawn || fail "the hover bar's buttons are not drawn"
until_true 2 window_geometry Form3 >/dev/null
read -r KX KY KW KH <<<"$(window_geometry Form3)"
[ -n "$KX" ] && [ $((KX + KW / 2 - X - W / 2)) -ge -2 ] && [ $((KX + KW / 2 - X - W / 2)) -le 2 ] &&
    [ $((KY + KH / 2 - Y)) -ge 0 ] && [ $((KY + KH / 2 - Y)) -le 4 ] ||
    fail "the knob is at ${KX:-nowhere} ${KY:-}, not on the top of the dial"

sleep_until "$(time_after "$SHOWN" 3.5)"
window_geometry Form2 >/dev/null || fail "the hover bar went within 3.5 s"
bar_gone() { ! window_geometry Form2 >/dev/null; }
until_true 4 bar_gone || fail "the hover bar was still there 7.5 s after it came"
GONE=$(now)
awk -v g="$GONE" -v s="$SHOWN" 'BEGIN { exit !(g - s >= 4 && g - s <= 6.5) }' ||
    fail "the hover bar went $(time_after "$GONE" -"$SHOWN") s after it came, not about 5 s"
# The knob's window is taken down just after the bar's.
knob_gone() { ! window_geometry Form3 >/dev/null; }
until_true 1 knob_gone || fail "the knob stayed when the hover bar went"

hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form2 3
read -r BX BY BW BH <<<"$GEOMETRY"
xdotool mousemove $((BX + 40)) $((BY + BH / 2)) click 1
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
until_true 10 program_ended || fail "the program is still running after the close button"
APP_PID=""
window_geometry Form1 >/dev/null && fail "the clock window outlived the program"
# A first run writes the built-in face (no picture path) at full size.
[ "$(od -An -c "$SETTINGS" 2>/dev/null | tr -s ' \n' ' ')" = " \r \n 1 \r \n " ] ||
    fail "the settings written are not an empty path and size 1: $(od -An -c "$SETTINGS" 2>&1 | head -n 2)"
tray_gone() { ! window_geometry "Wine System Tray" >/dev/null; }
until_true 5 tray_gone || fail "the notification icon was left behind"
pass
