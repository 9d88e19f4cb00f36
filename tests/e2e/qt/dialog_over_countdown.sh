#!/usr/bin/env bash
# A countdown that ends while the skin dialog is open brings the clock to the front, but not over
# the program's own dialog: the dialog, which the user is answering, stays above the clock and its
# knob. Nothing asks for the user's attention. Uses only what any EWMH window manager offers.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop dialog_over_countdown
background python3 "$ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err"
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
launch_clock "2026-01-01 10:20:05"
read -r X Y W H <<<"$(wait_shown Form1)"
CLOCK="$(window_of Form1)"

grab_handle 1
drag_held_to 110 32
sleep 0.3
xdotool mouseup 1
RELEASED_AT=$(date +%s%N)
caught_up
pointer_away
until_true 5 shown Form3 || fail "no knob on the face after the countdown was set"
KNOB="$(window_of Form3)"

open_tray_menu
xdotool key Down Down Return  # "Изглед"
dialog_of_program() {
    local id
    for id in $(xdotool search --onlyvisible --class roundclock 2>/dev/null); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && { echo "$id"; return 0; }
    done
    return 1
}
until_true 10 dialog_of_program >/dev/null || fail "no open dialog after choosing the skin command"
DIALOG="$(dialog_of_program)"
# Over the clock, so that the clock coming to the front would hide part of it.
xdotool windowmove "$DIALOG" $((X + W / 2)) $((Y + H / 3))
until_true 5 eval '[ "$(geometry "$DIALOG" | cut -d" " -f1)" -lt $((X + W)) ]' || fail "the dialog could not be moved over the clock"

# The countdown ends a minute after the release: the clock comes back into the topmost layer.
above() { xprop -id "$CLOCK" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
since_release() { echo $((($(date +%s%N) - RELEASED_AT) / 1000000000)); }
until_true 75 eval '[ "$(since_release)" -ge 60 ] && above' || fail "the countdown's end did not bring the clock to the front"
sleep 1
dialog_of_program >/dev/null || fail "the dialog closed at the countdown's end"
for window in "$CLOCK" "$KNOB"; do
    python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$window" "$DIALOG" ||
        fail "the countdown's end put the clock's window $window over the open dialog"
done
screenshot ended
[ "$(grep -vc '^watching' "$WORK/attention.log")" -eq 0 ] ||
    fail "windows of the program demanded attention: $(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
xdotool key Escape
pass "the countdown ended with the skin dialog open, and the dialog stayed above the clock and its knob"
