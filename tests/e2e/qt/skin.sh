#!/usr/bin/env bash
# The menu's skin command: the open dialog starts in the Skin folder and stands above the clock;
# the face chosen there (wood.jpg, 280 x 280) replaces the dial and is written to the settings file.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop skin
launch_clock "2026-01-01 10:20:00"
wait_shown Form1 >/dev/null
open_tray_menu
xdotool key Down Down Return  # the second item, "Изглед"
dialog_of_program() {
    local id
    for id in $(xdotool search --onlyvisible --class roundclock 2>/dev/null); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && { echo "$id"; return 0; }
    done
    return 1
}
until_true 10 dialog_of_program >/dev/null || fail "no open dialog after choosing the skin command"
DIALOG="$(dialog_of_program)"
above() { xprop -id "$DIALOG" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
until_true 3 above || fail "the dialog was not brought above the other windows"
screenshot dialog
xdotool type --delay 20 "wood.jpg"  # a name alone: the dialog opened in the Skin folder
xdotool key Return
wood() { shown Form1 && [ "$(geometry "$(window_of Form1)" | cut -d' ' -f3-)" = "280 280" ]; }
until_true 5 wood || fail "the clock is $(geometry "$(window_of Form1)" | cut -d' ' -f3-), not the 280 280 wood face"
read -r X Y W H <<<"$(geometry "$(window_of Form1)")"
outline_holds() { screenshot wood && check outline "$WORK/wood.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "$(outline_holds 2>&1)"
check warm "$WORK/wood.ppm" "$X" "$Y" "$W" "$H" || fail "the face is not the wood one"
line1="$(head -n 1 "$WORK/app/ZapisNastroika.txt" | tr -d '\r')"
[ "$line1" = "$WORK/app/Skin/wood.jpg" ] || fail "the settings file names [$line1], not the wood face"
pass "the dialog opened above the clock in Skin/, and wood.jpg became the ${W}x${H} face"
