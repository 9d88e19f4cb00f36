#!/usr/bin/env bash
# Затваряне from the popup menu saves the settings, removes the notification icon and ends the
# program.
. "$(dirname "$0")/lib/session.sh"
start_session menu_close
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
open_tray_menu
# From no selection, Up wraps round to the last item.
xdotool key --window "$MENU" Up Return 2>/dev/null

program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
until_true 10 program_ended || fail "the program is still running after Затваряне"
APP_PID=""
window_geometry Form1 >/dev/null && fail "the clock window outlived the program"
[ -f "$WORK/app/ZapisNastroika.txt" ] || fail "the settings were not saved"
# Wine hides its notification window once the last icon is gone.
tray_gone() { ! window_geometry "Wine System Tray" >/dev/null; }
until_true 5 tray_gone || fail "the notification icon was left behind"
pass
