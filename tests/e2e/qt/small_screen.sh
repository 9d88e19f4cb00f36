#!/usr/bin/env bash
# 200 % on a 1280 x 800 screen (Xft.dpi 192): 640 x 400 of the program's pixels, smaller than the
# clock's 663 x 348 design window that the first start centres. The face still comes up wholly on
# the screen, cut to its disc, and its hover bar beside it on the screen.
SCREEN_SIZE=1280x800
. "$(dirname "$0")/lib/desktop.sh"
start_desktop small_screen
echo "Xft.dpi: 192" | xrdb -merge
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W $H" = "400 400" ] || fail "the clock is ${W}x${H}, not the face of 200 px at 200 %"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + W)) -le 1280 ] && [ $((Y + H)) -le 800 ] ||
    fail "the clock at $X,$Y (${W}x${H}) is not wholly on the 1280x800 screen"
# Centred in height as the design window is: (400 - 348) / 2 = 26 of the program's pixels.
[ "$X $Y" = "0 52" ] || fail "the clock is at $X,$Y, not against the left edge at the centring's height 0,52"
outline_holds() { screenshot small && check outline "$WORK/small.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 10 outline_holds 2>/dev/null || fail "the clock does not show its face where it is: $(outline_holds 2>&1)"
hover_face
until_true 5 shown Form2 || fail "no hover bar over the face"
read -r BX BY BW BH <<<"$(geometry "$(window_of Form2)")"
[ "$BX $BY" = "$((X + W)) $((Y + 34))" ] || fail "the hover bar is at $BX,$BY, not beside the face at $((X + W)),$((Y + 34))"
pass "at 200 % on 1280x800 the clock came up wholly on the screen at $X,$Y with its bar beside it"
