#!/usr/bin/env bash
# Pressing on the face and moving drags the clock and its knob along by the pointer's movement;
# once the button is up they stay. The place is not remembered: closed and started again, the
# clock is back where it first came up.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop drag
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
hover_face
read -r KX KY KW KH <<<"$(geometry "$(window_of Form3)")"

xdotool mousemove $((X + 40)) $((Y + 150))
sleep 0.2
xdotool mousedown 1
caught_up
for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + 40 + 10 * i)) $((Y + 150 + 40 * i / 6))
    sleep 0.1
done
moved() { [ "$(geometry "$(window_of Form1)")" = "$((X + 60)) $((Y + 40)) $W $H" ]; }
until_true 3 moved || fail "with the button held the clock is at $(geometry "$(window_of Form1)"), not moved by 60,40 from $X,$Y"
xdotool mouseup 1
caught_up
xdotool mousemove $((X + 300)) $((Y + 300))
sleep 0.5  # long enough for the clock to follow, were it still dragged
[ "$(geometry "$(window_of Form1)")" = "$((X + 60)) $((Y + 40)) $W $H" ] ||
    fail "after the release the clock moved on with the pointer, to $(geometry "$(window_of Form1)")"
[ "$(geometry "$(window_of Form3)")" = "$((KX + 60)) $((KY + 40)) $KW $KH" ] ||
    fail "the knob is at $(geometry "$(window_of Form3)"), not moved by 60,40 from $KX,$KY like the clock"
outline_holds() { screenshot moved && check outline "$WORK/moved.ppm" $((X + 60)) $((Y + 40)) "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "the moved clock does not show its face where it is: $(outline_holds 2>&1)"

# The right button of the hover bar closes the program.
hover_face
until_true 5 shown Form2 || fail "no hover bar over the moved clock"
read -r BX BY _ _ <<<"$(geometry "$(window_of Form2)")"
xdotool mousemove $((BX + 40)) $((BY + 8)) click 1
until_true 10 eval '! clock_running' || fail "the close button of the hover bar did not end the program"
pointer_away
launch_clock "2026-01-01 10:21:00"
read -r X2 Y2 W2 H2 <<<"$(wait_shown Form1)"
[ "$X2 $Y2 $W2 $H2" = "$X $Y $W $H" ] || fail "started again, the clock is at $X2,$Y2 ${W2}x${H2}, not back at $X,$Y ${W}x${H}"
pass "the clock and its knob followed the pointer by 60,40 and stayed; started again, it came up at $X,$Y"
