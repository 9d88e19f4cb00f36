#!/usr/bin/env bash
# activate.sh x11|wayland: the host's activation of the icon (what waybar sends on a left click)
# brings back a clock hidden with the hover bar's left button, as the left double click does.
. "$(dirname "$0")/lib/session.sh"
MODE="${1:-x11}"
start_session "activate-$MODE" 1
launch_clock "$MODE"
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
start_pointer || fail "no pointer on the session"
read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"

# Over the face, away from the hands' common end: the hover bar comes. Where it stands is sway's
# choice, not the clock's, so it is looked up.
hover_face() {
    pointer_to $((X + W / 2 - 40)) $((Y + H / 2 + 40))
    pointer_to $((X + W / 2 - 39)) $((Y + H / 2 + 40))
    [ -n "$(window_rect Form2 48 17)" ]
}
until_true 5 hover_face || fail "no hover bar after the pointer came over the face"
read -r BX BY _ _ <<<"$(window_rect Form2 48 17)"
# Where sway put the bar, the knob may stand over the bar's left end: the hide button is pressed
# beyond the knob, on its right part.
pointer_to $((BX + 21)) $((BY + 8))
pointer_click
until_true 5 eval '[ -z "$(window_rect Form1 200 200)" ]' || fail "the hover bar's left button did not hide the clock"

sni activate || fail "the icon cannot be activated"
until_true 5 eval '[ -n "$(window_rect Form1 200 200)" ]' || fail "the host's activation did not bring the clock back"
read -r X Y W H <<<"$(face_box)" || fail "the clock came back but never stood still"
[ "$W" -ge 199 ] && [ "$W" -le 201 ] || fail "the clock came back ${W}x${H}"
pass "the hidden clock came back at $X,$Y on the host's activation ($MODE)"
