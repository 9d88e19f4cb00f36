#!/usr/bin/env bash
# On a Bulgarian system (ANSI code page 1251) a face picture whose name has letters that code page
# lacks (Greek here) is kept whole: chosen in the dialog it is shown, saved as UTF-8 behind a
# byte-order mark, shown again after a restart, and saved again with the same bytes.
. "$(dirname "$0")/lib/session.sh"
start_session skin_outside_codepage
use_bulgarian_locale

NAME="ρολόι.jpg"
SKIN="$WORK/app/Skin/$NAME"
cp "$WORK/app/Skin/wood.jpg" "$SKIN" || fail "the package has no Skin/wood.jpg"
read -r SKIN_W SKIN_H <<<"$(identify -format '%w %h' "$SKIN")"
SETTINGS="$WORK/app/ZapisNastroika.txt"
EXPECTED="$(printf '\357\273\277%s\r' "$(winepath -w "$SKIN")")"

launch_app "2026-01-01 10:20:00"
wait_for_window Form1
open_skin_dialog
# Typed keys reach Wine only for letters of the keyboard's layout: the name is pasted instead.
printf '%s' "$NAME" | xclip -selection clipboard -t UTF8_STRING
xdotool windowactivate --sync "$(skin_dialog)" key ctrl+v
sleep 0.5
xdotool key --window "$(skin_dialog)" Return

skin_size() { read -r X Y W H <<<"$(window_geometry Form1)" && [ "$W" = "$SKIN_W" ] && [ "$H" = "$SKIN_H" ]; }
until_true 15 skin_size || fail "the clock is ${W:-?}x${H:-?} with the Greek-named face, not ${SKIN_W}x${SKIN_H}"
[ "$(head -n 1 "$SETTINGS")" = "$EXPECTED" ] ||
    fail "the saved path is not the name in UTF-8 behind a byte-order mark: $(head -n 1 "$SETTINGS" | od -c | head -3)"

# A new start reads the path back and shows the face; its first save keeps the bytes.
kill "$APP_PID" 2>/dev/null
restart_wine
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
skin_size || fail "after a restart the clock is ${W}x${H}, not the Greek-named face's ${SKIN_W}x${SKIN_H}"
choose_half_size
half_size() { read -r X Y W H <<<"$(window_geometry Form1)" && [ "$W" = $((SKIN_W / 2)) ]; }
until_true 10 half_size || fail "the clock was not rebuilt at size 0.5 with the Greek-named face"
[ "$(head -n 1 "$SETTINGS")" = "$EXPECTED" ] ||
    fail "the second save changed the path: $(head -n 1 "$SETTINGS" | od -c | head -3)"
pass
