#!/usr/bin/env bash
# The menu's size 0.5: the clock is rebuilt at half size (a 100 x 100 window cut to its disc), the
# size is written to the settings file, and there is still exactly one icon.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop menu_size
launch_clock "2026-01-01 10:20:00"
wait_shown Form1 >/dev/null
open_tray_menu
# By keyboard, whatever the style's item heights: the third item "Размер", into its submenu (at
# "1"), five down to "0.5".
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Down Down Down Down Return
until_true 5 eval '! menu_open' || fail "the menu stayed open"
half() { shown Form1 && [ "$(geometry "$(window_of Form1)" | cut -d' ' -f3-)" = "100 100" ]; }
until_true 5 half || fail "the clock is $(geometry "$(window_of Form1)" | cut -d' ' -f3-), not 100 100"
read -r X Y W H <<<"$(geometry "$(window_of Form1)")"
outline_holds() { screenshot half && check outline "$WORK/half.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "$(outline_holds 2>&1)"
[ "$(od -An -c "$WORK/app/ZapisNastroika.txt" | tr -d ' \n')" = '\r\n2\r\n' ] ||
    fail "the settings file holds [$(od -An -c "$WORK/app/ZapisNastroika.txt" | tr -s ' ')], not the size 2"
icons=0
for id in $(program_windows); do
    [ "$(tray_icon)" = "$id" ] && icons=$((icons + 1))
done
[ "$icons" -eq 1 ] || fail "$icons icons in the notification area after the reload"
pass "size 0.5 rebuilt the clock as a 100x100 disc at $X,$Y and saved the size"
