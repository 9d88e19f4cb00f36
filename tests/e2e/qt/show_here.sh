#!/usr/bin/env bash
# Showing the clock brings it to the workspace in front of the user, with its knob: during a
# countdown, on another workspace, a double click on the icon brings the clock there; back on the
# first, the menu's "Покажи часовника" brings it back. Each time the knob comes along on the tip of
# the countdown hand and right above the clock, the clock is not left behind on the other
# workspace, and a hover brings the bar beside it. Nothing asks for the user's attention. Uses
# only what any EWMH window manager offers.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop show_here
background python3 "$ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err"
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
xdotool set_num_desktops 2
until_true 5 eval '[ "$(xdotool get_num_desktops)" -ge 2 ]' || fail "the window manager keeps fewer than two workspaces"
launch_clock "2026-01-01 10:20:05"
read -r X Y W H <<<"$(wait_shown Form1)"
CLOCK="$(window_of Form1)"

grab_handle 1
drag_held_to 110 32
sleep 0.3
xdotool mouseup 1
caught_up
pointer_away
until_true 5 shown Form3 || fail "no knob on the face after the countdown was set"
KNOB="$(window_of Form3)"

desktop_of() { xprop -id "$1" _NET_WM_DESKTOP | awk '{print $NF}'; }
# A window manager shows the windows of the current workspace: it unmaps the others, or (KWin)
# leaves them mapped and does not draw them.
seen_here() {
    local on current
    mapped "$1" || return 1
    on="$(desktop_of "$1")"
    current="$(xprop -root _NET_CURRENT_DESKTOP | awk '{print $NF}')"
    [ -z "$on" ] || [ "$on" = 4294967295 ] || [ "$on" = "$current" ]
}

# here N HOW: the clock and its knob are on workspace N, the one in front.
here() {
    local kx ky kw kh x y w h
    WANTED="$1"
    until_true 5 eval '[ "$(desktop_of "$CLOCK")" = "$WANTED" ] && seen_here "$CLOCK"' ||
        fail "$2 left the clock on workspace $(desktop_of "$CLOCK"), not on workspace $1 in front of the user"
    until_true 3 eval 'mapped "$KNOB"' || fail "$2 brought the clock without its knob"
    until_true 3 python3 "$ROOT/tests/e2e/lib/x_desktop.py" above "$CLOCK" "$KNOB" ||
        fail "$2 brought the knob beneath the clock"
    read -r x y w h <<<"$(geometry "$CLOCK")"
    read -r kx ky kw kh <<<"$(geometry "$KNOB")"
    # One minute: the tip a sixtieth of a turn right of 12, near the top edge.
    [ $((kx + kw / 2)) -gt $((x + w / 2)) ] && [ $((kx + kw / 2)) -lt $((x + w / 2 + 20)) ] && [ "$ky" -lt $((y + 20)) ] ||
        fail "$2: the knob (${kw}x${kh} at $kx,$ky) is not on the countdown hand's tip of the clock at $x,$y"
}

xdotool set_desktop 1
until_true 5 eval '! seen_here "$CLOCK"' || fail "the clock is seen on the other workspace before it was shown there"
until_true 5 eval 'mapped "$(tray_icon)"' || fail "no icon to double-click on the other workspace"
read -r IX IY IW IH <<<"$(geometry "$(tray_icon)")"
xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click --repeat 2 --delay 80 1
pointer_away
here 1 "a double click on the icon"

xdotool set_desktop 0
until_true 5 eval '! seen_here "$CLOCK"' || fail "the clock stayed on its first workspace too"
open_tray_menu
xdotool key Down Down Down Down Return  # "Покажи часовника"
pointer_away
here 0 "\"Покажи часовника\""

hover_face
until_true 5 shown Form2 || fail "no hover bar beside the clock brought to this workspace"
[ "$(grep -vc '^watching' "$WORK/attention.log")" -eq 0 ] ||
    fail "windows of the program demanded attention: $(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
pass "the icon and the menu each brought the clock, with its knob on the tip, to the workspace in front"
