#!/usr/bin/env bash
# The skin dialog takes only a file that exists: a typed name of no file leaves it open. A file that
# exists but is no picture (..\Alarm.wav) is refused with a message, and the face, the window and
# the settings file stay as they were. The dialog and the message stand in front of the clock.
. "$(dirname "$0")/lib/session.sh"
start_session skin_refused
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
BEFORE="$GEOMETRY"

unchanged() {
    [ ! -e "$WORK/app/ZapisNastroika.txt" ] || fail "the settings file was written: $(tr '\r\n' '  ' <"$WORK/app/ZapisNastroika.txt")"
    [ "$(window_geometry Form1)" = "$BEFORE" ] || fail "the clock is now $(window_geometry Form1), not $BEFORE"
}
# in_front WINDOW: the X window WINDOW (a number) stands above the clock; each is taken by the
# root's child that holds it, its frame where the window manager gave it one.
frame_of() {
    local w="$1" info
    while info="$(xwininfo -id "$w" -tree 2>/dev/null)" && ! grep -q "Parent window id: .*(the root window)" <<<"$info"; do
        w="$(awk '/Parent window id:/{print $4}' <<<"$info")"
        [ -n "$w" ] || return 1
    done
    printf '0x%x\n' "$w"
}
in_front() {
    local clock order
    clock="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)"
    # The root's children, top first.
    order="$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}')"
    awk -v a="$(frame_of "$1")" -v b="$(frame_of "$clock")" '$1 == a {print "front"; exit} $1 == b {exit}' <<<"$order" | grep -q front
}
# type_name TEXT: into the dialog's name field, then Return.
type_name() {
    local dialog
    dialog="$(skin_dialog)"
    xdotool windowactivate --sync "$dialog" type --delay 50 "$1"
    xdotool key --window "$dialog" Return
}

open_skin_dialog
# Over the clock, where the clock stays behind it.
xdotool windowmove --sync "$(skin_dialog)" "${BEFORE%% *}" "$(cut -d' ' -f2 <<<"$BEFORE")" 2>/dev/null
sleep 1
screenshot dialog
in_front "$(skin_dialog)" || fail "the dialog opened behind the clock (dialog.png)"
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
in_front "$(refusal)" || fail "the message opened behind the clock (refused.png)"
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
