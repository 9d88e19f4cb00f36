#!/usr/bin/env bash
# clock.sh x11|overlay SCALE: the clock on a sway session at SCALE, through XWayland (x11, named by
# the user) or as the desktop starts it (overlay: no window of sway's at all). The face is
# 200 x SCALE device pixels, round with the desktop round it; the icon is registered with the
# StatusNotifierWatcher; its exported menu lists the clock's items with size 1 checked on a first
# run; choosing "0.5" in it halves the clock, saves the size and checks "0.5" when the menu is
# read again.
. "$(dirname "$0")/lib/session.sh"
MODE="${1:-x11}"
start_session "clock-$MODE-scale${2:-1}" "${2:-1}"
launch_clock "$MODE"

until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
if [ "$MODE" = x11 ]; then
    until_true 10 eval '[ -n "$(clock_shell)" ]' || fail "sway shows no clock window"
    [ "$(clock_shell)" = xwayland ] || fail "the clock is a $(clock_shell) window, not an XWayland one"
fi

# box_is X Y W H SIZE: the box measures SIZE device pixels both ways, give or take the edge pixel.
box_is() { [ "$3" -ge $(($5 - 1)) ] && [ "$3" -le $(($5 + 1)) ] && [ "$4" -ge $(($5 - 1)) ] && [ "$4" -le $(($5 + 1)) ]; }

read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"
box_is "$X" "$Y" "$W" "$H" $((200 * SCALE)) || fail "the face is ${W}x${H} at $X,$Y, not $((200 * SCALE)) pixels"
# round_face: the box holds a round face with the desktop in its corners. Through XWayland sway draws
# the X window by its alpha channel, not its X shape: the clock's corners are transparent there.
round_face() { shot round "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
round_face || fail "the ${W}x${H} face at $X,$Y is not round"
[ "$MODE" = x11 ] || [ -z "$(program_in_tree)" ] || fail "sway manages the program's windows: $(program_in_tree)"

expected_menu() {
    printf '%s\n' "Отказ" "Изглед" "Размер"
    local size
    for size in 1 0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1; do
        if [ "$size" = "$1" ]; then echo "  $size [x]"; else echo "  $size"; fi
    done
    printf '%s\n' "Покажи часовника" "Затваряне"
}
menu="$(sni menu)" || fail "the icon's menu cannot be read"
[ "$menu" = "$(expected_menu 1)" ] || fail "the exported menu on a first run is:
$menu"

sni click 0.5 || fail "the menu's \"0.5\" cannot be chosen"
half_size() {
    read -r X Y W H <<<"$(face_box)" && box_is "$X" "$Y" "$W" "$H" $((100 * SCALE))
}
until_true 10 half_size || fail "after \"0.5\" the face is ${W}x${H}, not $((100 * SCALE)) pixels"
round_face || fail "the half-size face is not round"
[ "$(sed -n 2p "$WORK/app/ZapisNastroika.txt" | tr -d '\r')" = 2 ] || fail "the settings file does not hold size 0.5"
# The reload made a new icon; the host reads the new icon's menu.
until_true 10 eval '[ "$(sni menu 2>/dev/null)" = "$(expected_menu 0.5)" ]' || fail "after \"0.5\" the menu is:
$(sni menu)"
[ "$MODE" = x11 ] || [ -z "$(program_in_tree)" ] || fail "after \"0.5\" sway manages the program's windows: $(program_in_tree)"
clock_running || fail "the clock ended"
pass "a $((200 * SCALE))-pixel face ($MODE); the exported menu chose 0.5, halving it, and marks 0.5"
