#!/usr/bin/env bash
# The icon's menu, chosen by keyboard: "Отказ" only closes the menu; "Покажи часовника" brings a
# hidden clock back above the other windows, even one taken out of the topmost layer before; ten
# size changes in a row leave one icon and one clock; "Затваряне" writes the settings and ends the
# program.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop menu_commands
SETTINGS="$WORK/app/ZapisNastroika.txt"
printf '\r\n1\r\n' >"$SETTINGS"
touch -d "2020-01-01 00:00:00" "$SETTINGS"
STAMP="$(stat -c %Y "$SETTINGS")"
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
CLOCK="$(window_of Form1)"

# choose KEYS...: the menu of the icon, then KEYS ("-" waits for a submenu to open); waits until the
# menu has closed.
choose() {
    local keys=() key
    open_tray_menu
    for key in "$@" -; do
        if [ "$key" = - ]; then
            [ ${#keys[@]} -gt 0 ] && xdotool key "${keys[@]}"
            keys=()
            sleep 0.3
        else
            keys+=("$key")
        fi
    done
    until_true 5 eval '! menu_open' || fail "the menu stayed open after [$*]"
}

choose Down Return  # the first item, "Отказ"
sleep 0.5           # time for a command, had one been chosen, to show its effects
clock_running || fail "the clock ended at \"Отказ\""
[ "$(window_of Form1)" = "$CLOCK" ] && shown Form1 || fail "\"Отказ\" replaced or hid the clock window"
[ "$(geometry "$CLOCK")" = "$X $Y $W $H" ] || fail "\"Отказ\" moved or resized the clock"
[ "$(stat -c %Y "$SETTINGS")" = "$STAMP" ] || fail "\"Отказ\" wrote the settings file"
tray_icon >/dev/null || fail "the icon is gone after \"Отказ\""

# Out of the topmost layer (a double click on the face), hidden, and covered where it stood.
xdotool mousemove $((X + 60)) $((Y + 150)) click --repeat 2 --delay 100 1
above() { xprop -id "$(window_of Form1)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
until_true 3 eval '! above' || fail "a double click on the face left the clock in the topmost layer"
hide_clock
GREEN="#00ff00"
background xmessage -geometry 320x320+$((X - 60))+$((Y - 60)) -xrm "*background: $GREEN" \
    -xrm "*foreground: $GREEN" -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
COVER_PID=$!
message_shown() { xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1; }
until_true 10 message_shown || fail "the other window did not open"
read -r MX MY _ _ <<<"$(geometry "$(xdotool search --onlyvisible --class Xmessage | head -n 1)")"
xdotool mousemove $((MX + 10)) $((MY + 10)) click 1

choose Down Down Down Down Return  # "Покажи часовника"
until_true 5 shown Form1 || fail "\"Покажи часовника\" did not show the hidden clock"
[ "$(window_of Form1)" = "$CLOCK" ] || fail "\"Покажи часовника\" made a new clock window instead of showing the old one"
[ "$(geometry "$CLOCK")" = "$X $Y $W $H" ] || fail "the clock came back at $(geometry "$CLOCK"), not at $X $Y $W $H"
until_true 3 above || fail "\"Покажи часовника\" did not put the clock into the topmost layer"
in_front() { screenshot shown && check absent "$WORK/shown.ppm" "$X" "$Y" "$W" "$H" "$GREEN"; }
until_true 3 in_front 2>/dev/null || fail "the shown clock is behind the other window: $(in_front 2>&1)"
kill "$COVER_PID"

# Ten reloads: sizes 0.9 and 1 by turns, each waited for.
for i in 1 2 3 4 5 6 7 8 9 10; do
    if [ $((i % 2)) = 1 ]; then keys=(Down Return) size="180 180"; else keys=(Return) size="200 200"; fi
    choose Down Down Down Right - "${keys[@]}"  # "Размер", into its submenu at "1"
    sized() { shown Form1 && [ "$(geometry "$(window_of Form1)" | cut -d' ' -f3-)" = "$size" ]; }
    until_true 5 sized || fail "reload $i: the clock is $(geometry "$(window_of Form1)" | cut -d' ' -f3-), not $size"
done
sleep 0.5
icons="$(tray_icons | wc -l)"
clocks="$(windows_of Form1 | wc -l)"
[ "$icons" -eq 1 ] || fail "$icons icons in the notification area after ten reloads"
[ "$clocks" -eq 1 ] || fail "$clocks clock windows after ten reloads"
read -r X Y W H <<<"$(geometry "$(window_of Form1)")"
outline_holds() { screenshot reloaded && check outline "$WORK/reloaded.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "after ten reloads: $(outline_holds 2>&1)"

rm -f "$SETTINGS"
choose Down Down Down Down Down Return  # "Затваряне"
until_true 10 eval '! clock_running' || fail "\"Затваряне\" did not end the program"
[ "$(od -An -c "$SETTINGS" 2>/dev/null | tr -d ' \n')" = '\r\n1\r\n' ] ||
    fail "\"Затваряне\" left the settings file [$(od -An -c "$SETTINGS" 2>&1 | tr -s ' ')], not the built-in dial at size 1"
pass "\"Отказ\" changed nothing, \"Покажи часовника\" brought the clock back on top, ten reloads left one icon and one clock, \"Затваряне\" saved and ended"
