#!/usr/bin/env bash
# The skin dialog takes only a file that exists: a typed name of no file leaves it open. A file that
# exists but is no picture (../Alarm.wav) is refused with a message, and the face, the window and
# the settings file stay as they were. The dialog and the message stand in front of the clock.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop skin_refused
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
CLOCK="$(window_of Form1)"

dialogs() {
    local id
    for id in $(xdotool search --onlyvisible --class roundclock 2>/dev/null); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && echo "$id"
    done
    return 0
}
open_skin_dialog() {
    open_tray_menu
    xdotool key Down Down Return  # the second item, "Изглед"
    until_true 10 eval '[ -n "$(dialogs)" ]' || fail "no open dialog after choosing the skin command"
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
    # The root's children, top first.
    xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' |
        awk -v a="$(frame_of "$1")" -v b="$(frame_of "$CLOCK")" '$1 == a {print "front"; exit} $1 == b {exit}' | grep -q front
}
# type_name TEXT: into the dialog's name field, then Return.
type_name() {
    xdotool windowactivate --sync "$(dialogs | head -n 1)" 2>/dev/null
    xdotool type --delay 20 "$1"
    xdotool key Return
}
unchanged() {
    [ ! -e "$WORK/app/ZapisNastroika.txt" ] || fail "the settings file was written: $(tr '\r\n' '  ' <"$WORK/app/ZapisNastroika.txt")"
    [ "$(window_of Form1)" = "$CLOCK" ] || fail "the clock was rebuilt"
    [ "$(geometry "$CLOCK")" = "$X $Y $W $H" ] || fail "the clock is now $(geometry "$CLOCK"), not $X $Y $W $H"
}

open_skin_dialog
# Over the clock, where the clock stays behind it.
xdotool windowmove --sync "$(dialogs | head -n 1)" "$X" "$Y" 2>/dev/null
sleep 1
screenshot dialog
in_front "$(dialogs | head -n 1)" || fail "the dialog opened behind the clock (dialog.ppm)"
type_name "night-that-is-not-there.png"
sleep 1
[ -n "$(dialogs)" ] || fail "the dialog ended with the name of a file that does not exist"
screenshot missing
unchanged
# Away with Qt's own word on the missing file, if it gave one, and the dialog.
for _ in 1 2 3; do
    [ -n "$(dialogs)" ] || break
    xdotool key Escape
    sleep 0.5
done
until_true 5 eval '[ -z "$(dialogs)" ]' || fail "the dialog did not close"

open_skin_dialog
type_name "../Alarm.wav"
refusal() { xdotool search --onlyvisible --name '^Изглед$' 2>/dev/null | head -n 1; }
until_true 10 eval '[ -n "$(refusal)" ]' || fail "no message after choosing a sound as the face"
screenshot refused
in_front "$(refusal)" || fail "the message opened behind the clock (refused.ppm)"
unchanged
xdotool windowactivate --sync "$(refusal)" 2>/dev/null
xdotool key Return
until_true 5 eval '[ -z "$(refusal)" ]' || fail "the message did not close"
unchanged
shown Form1 || fail "the clock is no longer shown"
pass "a missing name kept the dialog open, and ../Alarm.wav was refused with a message, nothing changed"
