#!/usr/bin/env bash
# The knob stays with the clock's workspace: during a countdown (the knob on the screen all the
# while) a switch to another workspace takes the knob off the screen with the clock, and the switch
# back brings both back, the knob on the countdown hand's tip. Nothing asks for the user's
# attention. Uses only what any EWMH window manager offers.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop companions_workspace
background python3 "$ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err"
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
xdotool set_num_desktops 2
until_true 5 eval '[ "$(xdotool get_num_desktops)" -ge 2 ]' || fail "the window manager keeps fewer than two workspaces"
launch_clock "2026-01-01 10:20:05"
read -r X Y W H <<<"$(wait_shown Form1)"

# A countdown of one minute: the knob stays on the face, on the countdown hand's tip.
grab_handle 1
drag_held_to 110 32
sleep 0.3
xdotool mouseup 1
caught_up
pointer_away
until_true 5 shown Form3 || fail "no knob on the face after the countdown was set"
KNOB="$(window_of Form3)"
read -r KX KY KW KH <<<"$(geometry "$KNOB")"

# A window manager shows the windows of the current workspace: it unmaps the others, or (KWin)
# leaves them mapped and does not draw them.
seen_here() {
    local on current
    mapped "$1" || return 1
    on="$(xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | awk '/=/{print $NF}')"
    current="$(xprop -root _NET_CURRENT_DESKTOP | awk '{print $NF}')"
    [ -z "$on" ] || [ "$on" = 4294967295 ] || [ "$on" = "$current" ]
}

xdotool set_desktop 1
until_true 5 eval '! seen_here "$(window_of Form1)"' || fail "the clock is still seen on the other workspace"
until_true 3 eval '! mapped "$KNOB"' || fail "the knob stays on the screen on the other workspace, without the clock"
sleep 0.5
screenshot elsewhere
check bare "$WORK/elsewhere.ppm" "$X" "$KY" "$W" $((Y + H - KY)) $((X - 20)) $((Y + H / 2)) ||
    fail "something of the clock or its knob is drawn on the other workspace"

xdotool set_desktop 0
until_true 5 eval 'seen_here "$(window_of Form1)"' || fail "the clock did not come back with its workspace"
until_true 3 eval 'mapped "$KNOB"' || fail "the knob did not come back with the clock's workspace"
[ "$(geometry "$KNOB")" = "$KX $KY $KW $KH" ] || fail "the knob came back at $(geometry "$KNOB"), not on the tip at $KX $KY"
python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$(window_of Form1)" "$KNOB" || fail "the knob came back beneath the clock"
sleep 0.3
screenshot back
check bare "$WORK/back.ppm" "$KX" "$KY" "$KW" "$KH" $((X - 20)) $((Y + H / 2)) 2>/dev/null &&
    fail "the knob is mapped but not drawn on the face"
[ "$(grep -vc '^watching' "$WORK/attention.log")" -eq 0 ] ||
    fail "windows of the program demanded attention: $(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
pass "during a countdown the knob left the screen with the clock's workspace and came back with it"
