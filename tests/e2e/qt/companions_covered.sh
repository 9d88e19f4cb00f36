#!/usr/bin/env bash
# The knob and the hover bar are seen only where the clock is: after a double click has taken the
# clock out of the topmost layer, a click on another window that lies under the clock brings that
# window over the clock, and over the knob and the bar too; when that window goes, the knob (on the
# face for as long as a countdown runs) is seen again, right above the clock. Nothing asks for the
# user's attention. Uses only what any EWMH window manager offers.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop companions_covered
background python3 "$ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err"
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"

# A green window under the clock, wide enough to cover the hover bar beside it too.
GREEN="#00ff00"
background xmessage -geometry 420x320+$((X - 60))+$((Y - 60)) -xrm "*background: $GREEN" \
    -xrm "*foreground: $GREEN" -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
message_shown() { xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1; }
until_true 10 message_shown || fail "the other window did not open"
MESSAGE="$(xdotool search --onlyvisible --class Xmessage | head -n 1)"
read -r MX MY MW MH <<<"$(geometry "$MESSAGE")"
[ "$MX" -lt "$X" ] && [ "$MY" -lt "$Y" ] && [ $((MX + MW)) -gt $((X + W + 60)) ] && [ $((MY + MH)) -gt $((Y + H)) ] ||
    fail "the other window ($MW x $MH at $MX,$MY) does not span the clock and the bar's place"
sleep 0.5

# A countdown of one minute keeps the knob on the face. The pointer over the face brings the bar;
# a double click there (away from the knob and the hands) takes the clock out of the topmost layer.
grab_handle 1
drag_held_to 110 32
sleep 0.3
xdotool mouseup 1
caught_up
hover_face
until_true 5 shown Form2 || fail "no hover bar after the pointer came over the face"
KNOB="$(window_of Form3)" BAR="$(window_of Form2)"
read -r KX KY KW KH <<<"$(geometry "$KNOB")"
read -r BX BY BW BH <<<"$(geometry "$BAR")"
xdotool mousemove $((X + 60)) $((Y + 150)) click --repeat 2 --delay 100 1
above() { xprop -id "$(window_of Form1)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
until_true 3 eval '! above' || fail "a double click on the face left the clock in the topmost layer"
# A click on the other window's corner, outside the round face, brings it to the front.
xdotool mousemove $((MX + 8)) $((MY + 8)) click 1
covered() { python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$(window_of Form1)" "$MESSAGE"; }
until_true 3 covered || fail "the click did not bring the other window over the clock"
sleep 0.3
screenshot covered
# The bar lives 5 s from the hover: on a slow machine it may be gone by now, and then only the
# knob, which stays for the countdown, is looked at.
BAR_SEEN=""
xwininfo -id "$BAR" >/dev/null 2>&1 && BAR_SEEN=1
for window in "$KNOB" ${BAR_SEEN:+"$BAR"}; do
    mapped "$window" && python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$MESSAGE" "$window" &&
        fail "the window $window ($(xprop -id "$window" WM_WINDOW_ROLE | cut -d'"' -f2)) is shown above the window that came over the clock"
done
# Seen too: the other window's colour where the knob and the bar are.
check present "$WORK/covered.ppm" $((X + 60)) $((Y + 60)) 80 80 "$GREEN" || fail "the other window does not cover the face"
check present "$WORK/covered.ppm" $((KX + KW / 2 - 1)) $((KY + KH / 2 - 1)) 3 3 "$GREEN" ||
    fail "the knob at $KX,$KY is still seen over the window that came over the clock"
[ -z "$BAR_SEEN" ] || check present "$WORK/covered.ppm" $((BX + 4)) $((BY + 4)) 3 3 "$GREEN" ||
    fail "the hover bar at $BX,$BY is still seen over the window that came over the clock"
python3 "$ROOT/tests/e2e/lib/x_desktop.py" close "$MESSAGE"
until_true 5 eval '! xwininfo -id "$MESSAGE" >/dev/null 2>&1' || fail "the other window did not close"
until_true 3 eval 'mapped "$KNOB"' || fail "the knob did not come back when the window over the clock went"
python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$(window_of Form1)" "$KNOB" || fail "the knob came back beneath the clock"
grep -q "Unhandled client message" "$WORK/clock.log" && fail "the program logged: $(grep -m1 Unhandled "$WORK/clock.log")"
[ "$(grep -vc '^watching' "$WORK/attention.log")" -eq 0 ] ||
    fail "windows of the program demanded attention: $(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
pass "a window clicked to the front over the clock covered its knob$([ -n "$BAR_SEEN" ] && echo " and its hover bar") too, and the knob came back when it went$([ -z "$BAR_SEEN" ] && echo " (the bar had gone by itself before the look)")"
