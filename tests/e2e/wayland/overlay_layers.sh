#!/usr/bin/env bash
# overlay_layers.sh: the overlay's two layers on sway. A floating window, which has the focus,
# covers the face's left half: the clock stands above it. A double click on the face's uncovered
# half puts the clock beneath the windows, still over the desktop; a click there puts it back above
# the window. The window keeps the focus throughout.
. "$(dirname "$0")/lib/session.sh"
start_session overlay_layers 1
GREEN="#00ff00"
open_window "$GREEN" || fail "the ordinary window did not open with the focus"
launch_clock overlay "2026-01-01 03:30:00"
start_pointer || fail "no pointer on the session"
read -r X Y W H <<<"$(face_box "$GREEN")" || fail "the clock never stood still over the window"
# The window floats over the screen's left side up to the face's middle.
as_user swaymsg -q "[class=\"Xmessage\"] floating enable, resize set $((X + W / 2)) 500, move absolute position 0 100" ||
    fail "sway did not float the window"
check() { /usr/bin/python3 "$WAYLAND_E2E_DIR/../qt/lib/checks.py" "$@"; }
# Where the window covers the face (its left half) and where it does not (its right half), away
# from the hands of half past three and from the cap over their common end.
LEFT="$((X + 25)) $((Y + 80)) 50 20" RIGHT="$((X + 125)) $((Y + 60)) 50 20"
window_beside() { screenshot "$1" && check present "$WORK/$1.ppm" $((X / 2)) $((Y + H / 2)) 1 1 "$GREEN"; }
until_true 5 window_beside floated || fail "the floating window does not reach the face's left"
above() { screenshot "$1" && check absent "$WORK/$1.ppm" "$X" "$Y" "$W" "$H" "$GREEN"; }
until_true 5 above started 2>/dev/null || fail "the window covers the clock: $(above started 2>&1)"
[ "$(focused_window)" = xmessage ] || fail "the floated window lost the focus to: $(focused_window)"

pointer_to $((X + 150)) $((Y + 120))
pointer_double_click
# beneath: the window over the face's left half, the face still over the desktop on its right.
beneath() {
    screenshot beneath && check bare "$WORK/beneath.ppm" $LEFT $((X / 2)) $((Y + H / 2)) &&
        check absent "$WORK/beneath.ppm" $RIGHT "$GREEN" && check absent "$WORK/beneath.ppm" $RIGHT "#ff00ff"
}
until_true 5 beneath 2>/dev/null || fail "after a double click the clock is not beneath the window and over the desktop: $(beneath 2>&1)"
[ "$(focused_window)" = xmessage ] || fail "the double click took the focus to: $(focused_window)"

sleep 1  # the next press is no part of the double click
pointer_click
until_true 5 above clicked 2>/dev/null || fail "a click did not put the clock back above the window: $(above clicked 2>&1)"
[ "$(focused_window)" = xmessage ] || fail "the click took the focus to: $(focused_window)"
clock_running || fail "the clock ended"
pass "a double click put the clock beneath the focused window and a click put it back above"
