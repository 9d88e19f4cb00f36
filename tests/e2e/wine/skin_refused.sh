#!/usr/bin/env bash
# The skin dialog takes only a file that exists: a typed name of no file leaves it open. A file that
# exists but is no picture (..\Alarm.wav) is refused with a message, and the face, the window and
# the settings file stay as they were.
. "$(dirname "$0")/lib/session.sh"
start_session skin_refused
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
BEFORE="$GEOMETRY"

unchanged() {
    [ ! -e "$WORK/app/ZapisNastroika.txt" ] || fail "the settings file was written: $(tr '\r\n' '  ' <"$WORK/app/ZapisNastroika.txt")"
    [ "$(window_geometry Form1)" = "$BEFORE" ] || fail "the clock is now $(window_geometry Form1), not $BEFORE"
}
# type_name TEXT: into the dialog's name field, then Return.
type_name() {
    local dialog
    dialog="$(skin_dialog)"
    xdotool windowactivate --sync "$dialog" type --delay 50 "$1"
    xdotool key --window "$dialog" Return
}

open_skin_dialog
type_name "night-that-is-not-there.png"
sleep 2
[ -n "$(skin_dialog)" ] || fail "the dialog ended with the name of a file that does not exist"
screenshot missing
unchanged
# Away with the dialog's own word on the missing file, and the dialog.
for _ in 1 2 3 4; do
    [ -n "$(skin_dialog)" ] || break
    xdotool key Escape
    sleep 1
done
until_true 10 eval '[ -z "$(skin_dialog)" ]' || fail "the dialog did not close"
unchanged

open_skin_dialog
type_name '..\Alarm.wav'
refusal() { xdotool search --onlyvisible --name '^Изглед$' 2>/dev/null | head -n 1; }
until_true 15 eval '[ -n "$(refusal)" ]' || fail "no message after choosing a sound as the face"
screenshot refused
unchanged
xdotool windowactivate --sync "$(refusal)" 2>/dev/null
for _ in 1 2 3; do
    [ -n "$(refusal)" ] || break
    xdotool key Return
    sleep 1
done
until_true 10 eval '[ -z "$(refusal)" ]' || fail "the message did not close"
unchanged
pass
