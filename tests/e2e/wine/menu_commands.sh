#!/usr/bin/env bash
# The notification icon's menu: Отказ only closes the menu; Покажи часовника brings a hidden clock
# back in front of a window opened over its place; ten size changes in a row, each rebuilding the
# clock and its icon, leave exactly one clock and one icon.
. "$(dirname "$0")/lib/session.sh"
start_session menu_commands
SETTINGS="$WORK/app/ZapisNastroika.txt"
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
wait_for_window "Wine System Tray" 20
read -r TX TY TW TH <<<"$GEOMETRY"
icon_count() { screenshot icons && pixels icons "$WORK/icons.png" "$TX" "$TY" "$TW" "$TH"; }
one_icon() { [ "$(icon_count)" -eq 1 ]; }
until_true 5 one_icon || fail "$(icon_count) notification icons at the start, not one"

# Отказ is the first item.
open_tray_menu
xdotool key --window "$MENU" Down Return 2>/dev/null
until_true 5 popup_closed || fail "Отказ did not close the menu"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after Отказ"
[ "$(window_geometry Form1)" = "$X $Y $W $H" ] || fail "the clock is at $(window_geometry Form1) after Отказ, not $X $Y $W $H"
[ ! -e "$SETTINGS" ] || fail "Отказ wrote the settings"
# Nothing else opened: every window of the program shown is one of its own forms.
OTHERS="$(xdotool search --onlyvisible --class roundclock.exe 2>/dev/null | while read -r id; do
    name="$(xdotool getwindowname "$id" 2>/dev/null)"
    case "$name" in "" | Form[0-9] | "Default IME") ;; *) echo "$name" ;; esac
done)"
[ -z "$OTHERS" ] || fail "Отказ opened $OTHERS"
one_icon || fail "$(icon_count) notification icons after Отказ, not one"

# Out of the topmost layer (a double click), hidden from the hover bar, and a window opened over
# its place: Покажи часовника, the fourth item, must bring it back in front of that window.
xdotool mousemove $((X + 40)) $((Y + 100)) click --repeat 2 --delay 80 1
hover_face "$X" "$Y" "$W" "$H"
wait_for_window Form2 10
hide_with_bar
cover $((X - 60)) $((Y - 60)) $((W + 120)) $((H + 120))
open_tray_menu
xdotool key --window "$MENU" Down Down Down Down Return 2>/dev/null
wait_for_window Form1 5
[ "$GEOMETRY" = "$X $Y $W $H" ] || fail "Покажи часовника showed the clock at $GEOMETRY instead of $X $Y $W $H"
in_front() { screenshot shown && [ "$(pixels disc "$WORK/shown.png" "$X" "$Y" "$W" "$H" "$COVER")" -eq 0 ]; }
until_true 5 in_front || fail "Покажи часовника left the clock behind the window opened over it"
uncover

# Размер is the third item; in its submenu 1 is the first and 0.5 the sixth.
for ((i = 1; i <= 10; i++)); do
    open_tray_menu
    if ((i % 2)); then
        xdotool key --window "$MENU" Down Down Down Right Down Down Down Down Down Return 2>/dev/null
        WANT=$((W / 2))
    else
        xdotool key --window "$MENU" Down Down Down Right Return 2>/dev/null
        WANT=$W
    fi
    rebuilt() { read -r _ _ W2 _ <<<"$(window_geometry Form1)" && [ "$W2" = "$WANT" ]; }
    until_true 10 rebuilt || fail "size change $i: the clock is ${W2:-gone} wide, not $WANT"
done
sleep 1
[ "$(xdotool search --onlyvisible --name '^Form1$' | wc -l)" -eq 1 ] || fail "more than one clock shown after ten size changes"
[ "$(xdotool search --name '^Form1$' | wc -l)" -eq 1 ] || fail "clock windows left behind by ten size changes"
one_icon || fail "$(icon_count) notification icons after ten size changes, not one"
outline_holds() { screenshot reloaded && pixels outline "$WORK/reloaded.png" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds || fail "the clock is not drawn whole after ten size changes"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended during the size changes"
pass
