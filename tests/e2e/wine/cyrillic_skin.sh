#!/usr/bin/env bash
# On a Bulgarian system (ANSI code page 1251) a face picture with a Cyrillic name works both ways:
# the settings file's path in Windows-1251 is read and the picture shown, and saving the settings
# writes the same bytes back.
. "$(dirname "$0")/lib/session.sh"
start_session cyrillic_skin
use_bulgarian_locale

SKIN="$WORK/app/Skin/дърво.jpg"
cp "$WORK/app/Skin/wood.jpg" "$SKIN" || fail "the package has no Skin/wood.jpg"
read -r SKIN_W SKIN_H <<<"$(identify -format '%w %h' "$SKIN")"
printf '%s\r\n1\r\n' "$(winepath -w "$SKIN")" | iconv -f UTF-8 -t CP1251 >"$WORK/app/ZapisNastroika.txt"
cp "$WORK/app/ZapisNastroika.txt" "$WORK/settings.before"

launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
[ "$W" = "$SKIN_W" ] && [ "$H" = "$SKIN_H" ] || fail "the clock is ${W}x${H}, not the Cyrillic-named face's ${SKIN_W}x${SKIN_H}"

# Size 0.5 saves the settings again.
choose_half_size
half_size() { read -r X Y W H <<<"$(window_geometry Form1)" && [ "$W" = $((SKIN_W / 2)) ]; }
until_true 10 half_size || fail "the clock was not rebuilt at size 0.5"
[ "$(head -n 1 "$WORK/app/ZapisNastroika.txt")" = "$(head -n 1 "$WORK/settings.before")" ] ||
    fail "the saved path is not the same Windows-1251 text: $(head -n 1 "$WORK/app/ZapisNastroika.txt" | od -c | head -3)"
pass
