#!/usr/bin/env bash
# host_menu.sh x11|overlay: the right button on the icon in waybar opens the clock's own menu,
# drawn by waybar from what the clock exports, and its "Затваряне" closes the clock as the
# program's own menu does: the settings written, the program ended.
. "$(dirname "$0")/lib/session.sh"
MODE="${1:-x11}"
start_session "host_menu-$MODE" 1
launch_clock "$MODE"
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
start_pointer || fail "no pointer on the session"
read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"

# The icon is the last thing of the bar, at its right end.
screenshot before
pointer_to 1268 $((BAR_HEIGHT / 2))
pointer_click button3
# The menu opens under the icon, between the bar and the clock; the clock's ticking hands are
# left out of the comparison.
find_menu() {
    screenshot menu
    shot changed "$WORK/before.ppm" "$WORK/menu.ppm" 640 0 1280 "$Y" 2>/dev/null
}
until_true 5 eval '[ -n "$(find_menu)" ]' || fail "no menu opened on the icon's right button"
read -r MX MY MW MH <<<"$(find_menu)"
[ "$MH" -ge 80 ] && [ "$MW" -ge 80 ] || fail "what opened is only ${MW}x${MH}"
# Five items of one height: "Затваряне" is the last.
pointer_to $((MX + MW / 3)) $((MY + MH * 9 / 10))
pointer_click
until_true 10 eval '! clock_running' || fail "the clock still runs after \"Затваряне\" in waybar's menu"
[ -s "$WORK/app/ZapisNastroika.txt" ] || fail "the clock ended without writing its settings"
pass "waybar's ${MW}x${MH} menu of the clock closed it with its settings written ($MODE)"
