#!/usr/bin/env bash
# overlay_handle.sh SCALE: the clock's controls as overlays on sway at SCALE, over a focused
# window. The pointer over the face brings the hover bar right beside the face (its left edge at
# the face's right edge, its top a bar's height, 17 pixels, below the face's top) and the knob onto
# the tip of the countdown hand at 12; the knob turns into the handle under the pointer, and the
# handle dragged to the upper left and let go sets an alarm: a blue alarm hand that way, and the
# bell under 12.
. "$(dirname "$0")/lib/session.sh"
start_session "overlay_handle-scale${1:-1}" "${1:-1}"
S=$SCALE
GREEN="#00ff00"
open_window "$GREEN" || fail "the ordinary window did not open with the focus"
# At half past three the hands stand clear of the upper left, where the alarm hand will point.
launch_clock overlay "2026-01-01 03:30:00"
start_pointer || fail "no pointer on the session"
read -r X Y W H <<<"$(face_box "$GREEN")" || fail "the clock never stood still over the window"
[ "$W" -ge $((200 * S - 1)) ] && [ "$W" -le $((200 * S + 1)) ] || fail "the face is ${W}x${H} device pixels"
LX=$((X / S)) LY=$((Y / S)) CX=$((X + W / 2))
check() { /usr/bin/python3 "$WAYLAND_E2E_DIR/../qt/lib/checks.py" "$@"; }

# What stands over the window beside the face (the bar) and above its top edge (the knob's upper
# part), in device pixels; nothing when only the window shows there.
bar_box() { screenshot hover && shot box "$WORK/hover.ppm" $((X + W)) $((Y - 20 * S)) $((X + W + 80 * S)) $((Y + H)) "$GREEN" 2>/dev/null; }
knob_top() { shot box "$WORK/hover.ppm" $((CX - 20 * S)) $((Y - 15 * S)) $((CX + 20 * S)) "$Y" "$GREEN" 2>/dev/null; }

# Two moves over the lower left of the face: the first one only enters it.
pointer_to $((LX + 70)) $((LY + 120))
pointer_to $((LX + 75)) $((LY + 125))
until_true 5 eval '[ -n "$(bar_box)" ]' || fail "no hover bar beside the face after the pointer came over it"
sleep 0.3  # the bar and the knob come one after the other
read -r BX BY BW BH <<<"$(bar_box)"
# The bar shows its two buttons only (26 x 16 at its left edge, 15 x 16 at 32,0), the window
# between them.
[ "$BX $BY $BW $BH" = "$((X + W)) $((Y + 17 * S)) $((47 * S)) $((16 * S))" ] ||
    fail "the bar's buttons span ${BW}x${BH} at $BX,$BY, not $((47 * S))x$((16 * S)) at $((X + W)),$((Y + 17 * S)) (device pixels)"
! shot box "$WORK/hover.ppm" $((BX + 26 * S)) "$BY" $((BX + 32 * S)) $((BY + BH)) "$GREEN" >/dev/null 2>&1 ||
    fail "the bar hides the window between its buttons"
read -r KX KY KW KH <<<"$(knob_top)" || fail "no knob above the face's top edge with the hover bar"
# The knob (15 x 16) centred on the hand's tip, 2 pixels below the face's top edge: its top 6
# pixels above that edge, its middle on the face's. One pixel of rounding either way.
[ $((2 * KX + KW - 2 * CX)) -ge $((-2 * S)) ] && [ $((2 * KX + KW - 2 * CX)) -le $((2 * S)) ] &&
    [ "$KY" -ge $((Y - 7 * S)) ] && [ "$KY" -le $((Y - 5 * S)) ] ||
    fail "the knob's top part is ${KW} wide at $KX,$KY, not centred on $CX with its top at $((Y - 6 * S))"

# Onto the knob: it gives way to the handle, which lies within the face.
pointer_to $((LX + 100)) $((LY + 2))
pointer_to $((LX + 100)) $((LY + 3))
knob_gone() { screenshot grab && ! shot box "$WORK/grab.ppm" $((CX - 20 * S)) $((Y - 15 * S)) $((CX + 20 * S)) "$Y" "$GREEN" 2>/dev/null; }
until_true 5 knob_gone || fail "touching the knob did not turn it into the handle"
sleep 0.2
# Pressed one pixel below the handle's centre; one pixel left chooses the alarm; then in steps
# to 50,52 of the clock, upper left of the pivot.
pointer press
pointer move -1 0
for i in 1 2 3 4 5 6; do
    pointer move $(((50 - 99) * i / 6 - (50 - 99) * (i - 1) / 6)) $(((53 - 3) * i / 6 - (53 - 3) * (i - 1) / 6))
done
pointer release
pointer_to 1200 700
sleep 0.5
screenshot set
# hand_part DX DY R0 R1: the device pixels R0 and R1 logical pixels from the pivot, the way DX, DY points.
hand_part() {
    awk -v x="$X" -v y="$Y" -v s="$S" -v dx="$1" -v dy="$2" -v r0="$3" -v r1="$4" 'BEGIN{l = sqrt(dx * dx + dy * dy)
        dx /= l; dy /= l; print x + s * (100 + r0 * dx), y + s * (100 + r0 * dy), x + s * (100 + r1 * dx), y + s * (100 + r1 * dy)}'
}
check line "$WORK/set.ppm" $(hand_part -50 -40 15 55) blue || fail "no blue alarm hand towards the upper left after the release"
check tinted "$WORK/set.ppm" $((X + 84 * S)) $((Y + 35 * S)) $((32 * S)) $((32 * S)) gold 100 || fail "no bell under 12 with the alarm set"
[ "$(focused_window)" = xmessage ] || fail "the hover and the handle took the focus to: $(focused_window)"
clock_running || fail "the clock ended"
pass "bar at $BX,$BY beside the face, knob on the hand's tip; the handle set an alarm (scale $S)"
