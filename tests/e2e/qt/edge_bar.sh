#!/usr/bin/env bash
# A face dragged to the screen's right edge: the hover bar, which has no room right of the face,
# stands left of it, wholly on the screen, and its buttons work there.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop edge_bar
SW=${SCREEN_SIZE%x*}
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"

DX=$((SW - X - W))
xdotool mousemove $((X + 40)) $((Y + 150))
sleep 0.2
xdotool mousedown 1
caught_up
for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + 40 + DX * i / 6)) $((Y + 150))
    sleep 0.1
done
at_edge() { [ "$(geometry "$(window_of Form1)")" = "$((SW - W)) $Y $W $H" ]; }
until_true 3 at_edge || fail "the drag left the clock at $(geometry "$(window_of Form1)"), not at the right edge $((SW - W)),$Y"
xdotool mouseup 1
caught_up
pointer_away
X=$((SW - W))

hover_face
until_true 5 shown Form2 || fail "no hover bar over the face at the screen's edge"
read -r BX BY BW BH <<<"$(geometry "$(window_of Form2)")"
[ "$BX $BY $BW $BH" = "$((X - 48)) $((Y + 17)) 48 17" ] ||
    fail "the bar is ${BW}x${BH} at $BX,$BY, not 48x17 just left of the face at $((X - 48)),$((Y + 17))"
bar_drawn() { screenshot edge && check covered "$WORK/edge.ppm" "$BX" "$BY" "$BW" "$BH" "$BACKDROP"; }
until_true 5 bar_drawn 2>/dev/null || fail "the bar left of the face is not drawn: $(bar_drawn 2>&1)"
# The bar's left button hides the clock: it is within reach.
xdotool mousemove $((BX + 13)) $((BY + 8)) click 1
until_true 5 eval '! shown Form1' || fail "the hide button of the bar left of the face did not hide the clock"
pass "at the right edge the bar stood left of the face at $BX,$BY, wholly on the screen, and hid the clock"
