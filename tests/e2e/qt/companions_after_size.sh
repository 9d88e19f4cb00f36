#!/usr/bin/env bash
# The knob and the hover bar stay the clock's companions when the clock is rebuilt: after a size
# change from the menu, a hover brings the knob onto the tip of the hand at 12 and the bar beside
# the face, both the same kind of window as before the change (no window manager's, off its list
# of windows). Nothing of the program asks for the user's attention meanwhile, and the program
# leaves nothing in its log. Uses only what any EWMH window manager offers.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop companions_after_size
background python3 "$ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err"
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
launch_clock "2026-01-01 10:20:00"
wait_shown Form1 >/dev/null

# "override" or "managed", and whether the window manager lists the window among its own.
kind_of() {
    local id="$1" kind=managed listed=unlisted info
    info="$(xwininfo -id "$id" 2>/dev/null)" || { echo gone; return; }
    grep -q "Override Redirect State: yes" <<<"$info" && kind=override
    xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$id")\b" && listed=listed
    echo "$kind $listed"
}

# hover_and_look NAME: hovers the face and checks the knob on the tip and the bar beside the face;
# KINDS is then the two windows' kinds. Both go about 5 s after the hover, so what is needed is
# read first and judged after.
hover_and_look() {
    local x y w h kx ky kw kh bx by knob bar
    hover_face
    until_true 5 shown Form2 || fail "$1: no hover bar after the pointer came over the face"
    knob="$(window_of Form3)" bar="$(window_of Form2)"
    KINDS="knob $(kind_of "$knob"), bar $(kind_of "$bar")"
    read -r kx ky kw kh <<<"$(geometry "$knob")"
    read -r bx by _ _ <<<"$(geometry "$bar")"
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    [ -n "$kh" ] && [ -n "$by" ] && [[ "$KINDS" != *gone* ]] || fail "$1: the knob and the bar went before they could be measured (a slow machine)"
    # The tip of the hand at 12 lies on the vertical through the centre, near the top edge (a few
    # pixels above it on a small face).
    awk -v c=$((2 * kx + kw)) -v x=$((2 * x + w)) -v top=$((2 * ky + kh)) -v y=$((2 * y)) -v r=$((h / 5)) \
        'BEGIN{exit !((c - x) ^ 2 <= 4 && top >= y - 2 * r && top <= y + 2 * r)}' ||
        fail "$1: the knob (${kw}x${kh} at $kx,$ky) is not on the tip of the hand at 12 of the ${w}x${h} clock at $x,$y"
    [ "$bx" -eq $((x + w)) ] || fail "$1: the hover bar is at $bx,$by, not beside the face ending at $((x + w))"
}

hover_and_look "at the start"
BEFORE="$KINDS"
case "$BEFORE" in "knob override unlisted, bar override unlisted") ;;
*) fail "at the start the companions are: $BEFORE" ;; esac
pointer_away
until_true 8 eval '! shown Form2' || fail "the hover bar did not go"

open_tray_menu
xdotool key Down Down Down Right  # "Размер", into its submenu at "1"
sleep 0.3
xdotool key Down Down Down Down Down Return  # "0.5"
half() { shown Form1 && [ "$(geometry "$(window_of Form1)" | cut -d' ' -f3-)" = "100 100" ]; }
until_true 10 half || fail "the clock is $(geometry "$(window_of Form1)" | cut -d' ' -f3-) after size 0.5, not 100 100"
sleep 0.5

hover_and_look "after size 0.5"
AFTER="$KINDS"
[ "$AFTER" = "$BEFORE" ] || fail "after size 0.5 the companions are: $AFTER; before it: $BEFORE"
grep -q "Unhandled client message" "$WORK/clock.log" && fail "the program logged: $(grep -m1 Unhandled "$WORK/clock.log")"
[ "$(grep -vc '^watching' "$WORK/attention.log")" -eq 0 ] ||
    fail "windows of the program demanded attention: $(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
pass "after size 0.5 the knob sat on the tip and the bar beside the face, both as before: $AFTER"
