#!/usr/bin/env bash
# The screen's density changes under the running clock, from 100 % to 200 % (Windows says so with
# WM_DPICHANGED when the user changes the scale or moves the clock to another monitor; Wine never
# does, so the test sends the message itself, with the rectangle Windows would suggest): the clock
# stays where it was, now twice the size and cut to its face, its knob and hover bar come beside it
# at their places, and a drag then moves it by the pointer's movement.
. "$(dirname "$0")/lib/session.sh"
start_session dpi_change
SEND="$(wine_helper dpi_changed)" || exit 1
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
# The knob and the hover bar made and shown first: they are the windows that did not get the message.
hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form3 5

timeout 60 wine "$SEND" Form1 192 "$X" "$Y" $((X + 2 * W)) $((Y + 2 * H)) >>"$WORK/wine.log" 2>&1 ||
    fail "could not send the change of density (see $WORK/wine.log)"
W2=$((2 * W)) H2=$((2 * H))
[ "$(window_geometry Form1)" = "$X $Y $W2 $H2" ] ||
    fail "after the change to 200 % the clock is at $(window_geometry Form1), not $X $Y $W2 $H2"
# Judged once the knob, which stands out over the face's top edge, has gone with the hover bar.
knob_gone() { ! window_geometry Form3 >/dev/null; }
until_true 10 knob_gone || fail "the knob did not go away"
drawn_screenshot doubled "$X" "$Y" "$W2" "$H2"
pixels outline "$WORK/doubled.png" "$X" "$Y" "$W2" "$H2" "$BACKDROP" || fail "at 200 % the outline is not the face disc"

# near A B SLACK: A within SLACK pixels of B.
near() { [ $(($1 - $2)) -ge -"$3" ] && [ $(($1 - $2)) -le "$3" ]; }
# The knob on the face's top, twice its size; the hover bar at the face's right edge.
knob_on_top() {
    read -r KX KY KW KH <<<"$(window_geometry Form3)" && near $((KX + KW / 2)) $((X + W2 / 2)) 2 &&
        near $((KY + KH / 2)) $((Y + 4)) 4 && near "$KW" 30 1
}
fresh_hover_bar "$X" "$Y" "$W2" "$H2"
read -r BX BY BW BH <<<"$GEOMETRY"
[ "$BX $BY $BW $BH" = "$((X + W2)) $((Y + 34)) 96 34" ] ||
    fail "at 200 % the hover bar is at $BX $BY ${BW}x$BH, not beside the face at $((X + W2)) $((Y + 34)) 96x34"
until_true 3 knob_on_top || fail "at 200 % the knob is at ${KX:-nowhere} ${KY:-} ${KW:-}x${KH:-}, not on the face's top"

# A drag: pressed left of the centre, clear of the hands at 10:20, moved 60,40.
PX=$((X + 80)) PY=$((Y + 200))
xdotool mousemove "$PX" "$PY" sleep 0.3 mousedown 1
caught_up
for ((i = 1; i <= 10; i++)); do
    xdotool mousemove $((PX + 60 * i / 10)) $((PY + 40 * i / 10)) sleep 0.05
done
moved() { read -r MX MY MW MH <<<"$(window_geometry Form1)" && near "$MX" $((X + 60)) 2 && near "$MY" $((Y + 40)) 2; }
until_true 3 moved
xdotool mouseup 1
caught_up
moved || fail "dragged by 60,40 at 200 %, the clock is at ${MX:-nowhere} ${MY:-}, not near $((X + 60)) $((Y + 40))"
[ "$MW $MH" = "$W2 $H2" ] || fail "dragged at 200 %, the clock is ${MW}x$MH, not ${W2}x$H2"
pass
