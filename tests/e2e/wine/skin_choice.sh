#!/usr/bin/env bash
# Изглед opens the file dialog in the Skin folder; the picture chosen there becomes the face, the
# clock takes its size and outline, and the choice is saved.
. "$(dirname "$0")/lib/session.sh"
start_session skin_choice
SKIN=wood.jpg
[ -f "$WORK/app/Skin/$SKIN" ] || fail "the package has no Skin/$SKIN"
read -r SKIN_W SKIN_H <<<"$(identify -format '%w %h' "$WORK/app/Skin/$SKIN")"
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
open_skin_dialog
DIALOG="$(skin_dialog)"
screenshot dialog
# The dialog opens in the Skin folder, so the bare name is enough.
xdotool windowactivate --sync "$DIALOG" type --delay 50 "$SKIN"
xdotool key --window "$DIALOG" Return

skin_size() { read -r X Y W H <<<"$(window_geometry Form1)" && [ "$W" = "$SKIN_W" ] && [ "$H" = "$SKIN_H" ]; }
until_true 15 skin_size || fail "the clock is ${W:-?}x${H:-?} with the new face, not ${SKIN_W}x${SKIN_H}"
outline_holds() { screenshot skin && pixels outline "$WORK/skin.png" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 10 outline_holds || fail "the clock with the new face is not cut to it"
case "$(sed -n 1p "$WORK/app/ZapisNastroika.txt" 2>/dev/null | tr -d '\r')" in
*"\\Skin\\$SKIN") ;;
*) fail "the chosen face was not saved" ;;
esac
pass
