#!/usr/bin/env bash
# A right button press on the icon opens the popup menu, a window above all others; Escape closes
# it and changes nothing: the clock stays where it was, no setting is written, no window opens.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop tray_menu
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
until_true 10 tray_icon >/dev/null || fail "no icon in the notification area"
read -r IX IY IW IH <<<"$(geometry "$(tray_icon)")"
[ -z "$(popup_menus)" ] || fail "a popup menu is open before the right click"
windows_before="$(xdotool search --onlyvisible --class roundclock | sort | tr '\n' ' ')"

open_tray_menu
read -r MENU MX MY MW MH <<<"$(popup_menus | head -n 1)"
[ "$MW" -ge 60 ] && [ "$MH" -ge 60 ] || fail "the menu is only ${MW}x${MH}"
screenshot menu
check present "$WORK/menu.ppm" "$MX" "$MY" "$MW" "$MH" "#000000" || fail "the menu shows no text"

xdotool key Escape
until_true 5 eval '! menu_open' || fail "Escape did not close the menu"
sleep 0.5  # time for a command, if one had been chosen, to show its effects
clock_running || fail "the clock ended"
shown Form1 || fail "the clock is gone after the menu closed"
[ "$(geometry "$(window_of Form1)")" = "$X $Y $W $H" ] || fail "the clock moved or changed its size"
[ ! -e "$WORK/app/ZapisNastroika.txt" ] || fail "closing the menu wrote the settings file"
windows_after="$(xdotool search --onlyvisible --class roundclock | sort | tr '\n' ' ')"
[ "$windows_after" = "$windows_before" ] || fail "the shown windows changed: [$windows_before] -> [$windows_after]"
tray_icon >/dev/null || fail "the icon is gone"
pass "the ${MW}x${MH} menu opened at $MX,$MY and Escape closed it with nothing changed"
