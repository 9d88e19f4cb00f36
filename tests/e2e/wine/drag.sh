#!/usr/bin/env bash
# Pressing the face and moving the pointer carries the clock and its knob along by the pointer's
# movement. The place is not kept: closed from the hover bar and started again, the clock is back
# where it first was.
. "$(dirname "$0")/lib/session.sh"
start_session drag
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form3 5
read -r KX KY KW KH <<<"$GEOMETRY"

# Left of the centre, clear of the hands at 10:20 and of every control.
PX=$((X + 40)) PY=$((Y + 100))
xdotool mousemove "$PX" "$PY" sleep 0.3 mousedown 1
caught_up
for ((i = 1; i <= 10; i++)); do
    xdotool mousemove $((PX + 60 * i / 10)) $((PY + 40 * i / 10)) sleep 0.05
done
# The clock follows in samples, a step behind the pointer; the button is held until it has caught up.
followed() {
    [ "$(window_geometry Form1)" = "$((X + 60)) $((Y + 40)) $W $H" ] &&
        [ "$(window_geometry Form3)" = "$((KX + 60)) $((KY + 40)) $KW $KH" ]
}
until_true 3 followed
xdotool mouseup 1
caught_up
[ "$(window_geometry Form1)" = "$((X + 60)) $((Y + 40)) $W $H" ] ||
    fail "the clock is at $(window_geometry Form1), not moved by 60,40 from $X $Y"
[ "$(window_geometry Form3)" = "$((KX + 60)) $((KY + 40)) $KW $KH" ] ||
    fail "the knob is at $(window_geometry Form3), not moved by 60,40 from $KX $KY"
drawn_there() { screenshot moved && [ "$(pixels disc "$WORK/moved.png" $((X + 60)) $((Y + 40)) "$W" "$H" "$BACKDROP")" -eq 0 ]; }
until_true 5 drawn_there || fail "the face is not drawn whole at the clock's new place"

# The hover bar comes beside the clock's new place; its right button closes the program.
fresh_hover_bar $((X + 60)) $((Y + 40)) "$W" "$H"
read -r BX BY BW BH <<<"$GEOMETRY"
[ "$BX $BY" = "$((X + 60 + W)) $((Y + 40 + 17))" ] || fail "the hover bar is at $BX $BY, not beside the moved clock"
xdotool mousemove $((BX + 40)) $((BY + BH / 2)) click 1
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
until_true 10 program_ended || fail "the close button did not end the program"

launch_app "2026-01-01 10:20:00"
wait_for_window Form1
[ "$GEOMETRY" = "$X $Y $W $H" ] || fail "started again, the clock is at $GEOMETRY instead of its first place $X $Y $W $H"
pass
