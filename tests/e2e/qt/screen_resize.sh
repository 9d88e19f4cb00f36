#!/usr/bin/env bash
# The screen shrinks under the clock (xrandr -s 800x600 with the clock in the bottom-right corner of
# 1280x800): the clock comes back wholly onto the screen, drawn there, and its knob comes to its
# face with it.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop screen_resize --resizable
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
SW=${SCREEN_SIZE%x*} SH=${SCREEN_SIZE#*x}

# Into the bottom-right corner, 10 px from the edges.
DX=$((SW - 10 - X - W)) DY=$((SH - 10 - Y - H))
xdotool mousemove $((X + 40)) $((Y + 100))
sleep 0.2
xdotool mousedown 1
caught_up
for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + 40 + DX * i / 6)) $((Y + 100 + DY * i / 6))
    sleep 0.1
done
cornered() { [ "$(geometry "$(window_of Form1)")" = "$((X + DX)) $((Y + DY)) $W $H" ]; }
until_true 3 cornered || fail "the drag left the clock at $(geometry "$(window_of Form1)"), not at $((X + DX)),$((Y + DY))"
xdotool mouseup 1
caught_up
pointer_away

xrandr -s 800x600 >"$WORK/xrandr.log" 2>&1 || fail "xrandr could not resize the screen: $(cat "$WORK/xrandr.log")"
[ "$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" = 800x600 ] ||
    fail "the screen is $(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'), not 800x600"
on_screen() {
    local x y w h
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    [ "$w" = "$W" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 800 ] && [ $((y + h)) -le 600 ]
}
until_true 10 on_screen || fail "after the screen shrank to 800x600 the clock is at $(geometry "$(window_of Form1)")"
read -r X Y W H <<<"$(geometry "$(window_of Form1)")"
outline_holds() { screenshot shrunk && check outline "$WORK/shrunk.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "the clock does not show its face at $X,$Y: $(outline_holds 2>&1)"

hover_face
read -r KX KY KW KH <<<"$(geometry "$(window_of Form3)")"
awk -v kx=$((2 * KX + KW)) -v ky=$((2 * KY + KH)) -v x=$((2 * (X + W / 2))) -v y=$((2 * (Y + 2))) \
    'BEGIN{exit !((kx - x) ^ 2 <= 4 && (ky - y) ^ 2 <= 4)}' ||
    fail "the knob (${KW}x${KH} at $KX,$KY) is not on the tip of the hand at 12 of the clock at $X,$Y"
read -r BX BY BW BH <<<"$(geometry "$(window_of Form2)")"
[ "$BX" -ge 0 ] && [ $((BX + BW)) -le 800 ] && [ "$BY" -ge 0 ] && [ $((BY + BH)) -le 600 ] ||
    fail "the hover bar is at $BX,$BY (${BW}x${BH}), off the 800x600 screen"
pass "the screen shrank to 800x600 and the clock came to $X,$Y with its knob on its face and its bar at $BX,$BY"
