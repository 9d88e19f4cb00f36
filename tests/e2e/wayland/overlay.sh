#!/usr/bin/env bash
# overlay.sh SCALE: the clock as a Wayland desktop starts it, on sway at SCALE, over an ordinary
# window that sway tiles over the output and focuses. The clock is no window of sway's: it comes up
# where the program starts it (its 663 x 348 design window centred on the output, the face at
# that window's top-left corner), a round face of 200 x SCALE device pixels cut at the screen's
# own pixels, above the focused window, which keeps the focus through the start, a click on the
# face and a drag of it. The drag moves the face by the pointer's way; size 0.5 from the icon's
# menu then halves it about its centre, still above the window and still no window of sway's.
. "$(dirname "$0")/lib/session.sh"
start_session "overlay-scale${1:-1}" "${1:-1}"
S=$SCALE
GREEN="#00ff00"
open_window "$GREEN" || fail "the ordinary window did not open with the focus"
launch_clock overlay
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
start_pointer || fail "no pointer on the session"

# near A B: A and B, device pixels, differ by one pixel at most.
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
# face_at: X Y W H of the face over the window. The knob may stand out over the face's top edge
# while the pointer is on the face; the face's sides and bottom are its own.
face_at() {
    local top
    read -r X top W H <<<"$(face_box "$GREEN")" || return 1
    Y=$((top + H - W)) H=$W
}
face_at || fail "the clock never stood still over the window"
near "$W" $((200 * S)) || fail "the face is ${W}x${H} device pixels, not $((200 * S))"
WANT_X=$(((1280 - 663) / 2 * S)) WANT_Y=$(((800 - 348) / 2 * S))
near "$X" "$WANT_X" && near "$Y" "$WANT_Y" || fail "the face came up at $X,$Y, not at $WANT_X,$WANT_Y"
shot round "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$GREEN" || fail "the face at $X,$Y over the focused window is not round"
[ "$S" = 1 ] || shot crisp "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$GREEN" || fail "the face is not drawn at the screen's pixels"
[ -z "$(program_in_tree)" ] || fail "sway manages the program's windows: $(program_in_tree)"
[ "$(focused_window)" = xmessage ] || fail "the clock's start took the focus from the window to: $(focused_window)"

# A click on the face, away from its controls: the focus stays. Then a drag from the same place.
LX=$((X / S)) LY=$((Y / S))
pointer_to $((LX + 40)) $((LY + 150))
pointer_click
sleep 0.5
[ "$(focused_window)" = xmessage ] || fail "a click on the clock took the focus to: $(focused_window)"
sleep 0.5  # the next press is no double click
pointer press
for i in 1 2 3 4 5 6; do
    pointer move 10 $((40 * i / 6 - 40 * (i - 1) / 6))
done
pointer release
sleep 0.3
pointer_to 1200 700  # off the clock: were it still dragged, it would follow
moved() { face_at && near "$X" $(((LX + 60) * S)) && near "$Y" $(((LY + 40) * S)); }
until_true 5 moved || fail "dragged by 60,40 from $LX,$LY the face is at $X,$Y (device pixels)"
[ "$(focused_window)" = xmessage ] || fail "dragging the clock took the focus to: $(focused_window)"
[ -z "$(program_in_tree)" ] || fail "after the drag sway manages the program's windows: $(program_in_tree)"

CX=$((X + W / 2)) CY=$((Y + H / 2))
sni click 0.5 || fail "the menu's \"0.5\" cannot be chosen"
half() { face_at && near "$W" $((100 * S)) && near $((X + W / 2)) "$CX" && near $((Y + H / 2)) "$CY"; }
until_true 10 half || fail "after \"0.5\" the face is ${W}x${H} at $X,$Y, not $((100 * S)) pixels about $CX,$CY"
shot round "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$GREEN" || fail "the half-size face over the window is not round"
[ -z "$(program_in_tree)" ] || fail "after \"0.5\" sway manages the program's windows: $(program_in_tree)"
[ "$(focused_window)" = xmessage ] || fail "the size change took the focus to: $(focused_window)"
clock_running || fail "the clock ended"
pass "an overlay of $((200 * S)) device pixels at $WANT_X,$WANT_Y over the focused window, dragged by 60,40 and halved about its centre, the window focused throughout"
