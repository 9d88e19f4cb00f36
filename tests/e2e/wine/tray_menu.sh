#!/usr/bin/env bash
# The notification icon is shown, a right button press on it opens the popup menu at the pointer,
# and Escape closes the menu with the clock still running.
. "$(dirname "$0")/lib/session.sh"
start_session tray_menu
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
# Without a task bar, Wine keeps the notification icons in a window of its own.
wait_for_window "Wine System Tray" 20
read -r TX TY TW TH <<<"$GEOMETRY"
screenshot tray
pixels icon "$WORK/tray.png" "$TX" "$TY" 20 "$TH" || fail "the notification icon is not shown"

PX=$((TX + 10)) PY=$((TY + 10))
xdotool mousemove "$PX" "$PY" click 3
until_true 10 popup_open || fail "no popup menu after a right button press on the icon"
read -r MENU MX MY MW MH <<<"$(app_popups | head -n 1)"
screenshot menu
[ $((MX - PX)) -ge -2 ] && [ $((MX - PX)) -le 24 ] && [ $((MY - PY)) -ge -2 ] && [ $((MY - PY)) -le 24 ] ||
    fail "the menu opened at $MX,$MY, away from the pointer at $PX,$PY"
[ "$MH" -ge 60 ] && [ "$MW" -ge 60 ] || fail "the menu is ${MW}x${MH}, too small for its five items"

# Wine leaves the keyboard focus with its tray window, so the key goes to the menu directly. The
# menu can close on the press, leaving the release no window to go to: xdotool's complaint about
# that is no fault of the clock's.
xdotool key --window "$MENU" Escape 2>/dev/null
until_true 5 popup_closed || fail "Escape did not close the menu"
window_geometry Form1 >/dev/null || fail "the clock is gone after the menu closed"
pass
