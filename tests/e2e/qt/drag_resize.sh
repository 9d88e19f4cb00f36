#!/usr/bin/env bash
# Dragged elsewhere, then made smaller and larger again from the menu: each new clock comes up with
# its face's centre where the user left it, not back where the first start put it.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop drag_resize
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"

# Pressed on the face away from its controls and moved by 300,-120 in steps.
xdotool mousemove $((X + 40)) $((Y + 100))
sleep 0.2
xdotool mousedown 1
caught_up
for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + 40 + 50 * i)) $((Y + 100 - 20 * i))
    sleep 0.1
done
moved() { [ "$(geometry "$(window_of Form1)")" = "$((X + 300)) $((Y - 120)) $W $H" ]; }
until_true 3 moved || fail "the drag left the clock at $(geometry "$(window_of Form1)"), not moved by 300,-120 from $X,$Y"
xdotool mouseup 1
caught_up
pointer_away
CX=$((X + 300 + W / 2)) CY=$((Y - 120 + H / 2))

# choose_size DOWN: the menu's size item DOWN places below "1" ("1" is 0, "0.5" is 5), by keyboard.
choose_size() {
    open_tray_menu
    xdotool key Down Down Down Right
    sleep 0.3
    [ "$1" -gt 0 ] && xdotool key $(printf 'Down %.0s' $(seq "$1"))
    xdotool key Return
    until_true 5 eval '! menu_open' || fail "the menu stayed open"
}
# centred_at SIZE: the clock shown SIZE px wide, its centre within a pixel of the dragged one.
centred_at() {
    local x y w h
    shown Form1 || return 1
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    [ "$w" = "$1" ] && [ $(((x + w / 2 - CX) ** 2 + (y + h / 2 - CY) ** 2)) -le 2 ]
}
choose_size 5
until_true 10 centred_at 100 ||
    fail "after size 0.5 the clock is at $(geometry "$(window_of Form1)"), not 100 px wide round the dragged centre $CX,$CY"
read -r HX HY HW HH <<<"$(geometry "$(window_of Form1)")"
outline_holds() { screenshot half && check outline "$WORK/half.ppm" "$HX" "$HY" "$HW" "$HH" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "the half-size clock does not show its face where it is: $(outline_holds 2>&1)"
choose_size 0
until_true 10 centred_at 200 ||
    fail "back at size 1 the clock is at $(geometry "$(window_of Form1)"), not round the dragged centre $CX,$CY"
pass "dragged by 300,-120, the clock kept its face's centre $CX,$CY through size 0.5 and back to 1"
