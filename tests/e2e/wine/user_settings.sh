#!/usr/bin/env bash
# A program folder that cannot be written (as C:\Program Files is for a user): size 0.5 from the
# menu is saved in %APPDATA%\RoundClock\ with the usual bytes, nothing is written beside the
# program, and the next start, after the first one ended without a word (killed), keeps the size.
# Root writes anyway, so the folder is made immutable; where that is refused, the test is skipped.
. "$(dirname "$0")/lib/session.sh"
start_session user_settings
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/RoundClock
if ! chattr +i "$WORK/app" 2>"$WORK/chattr.log"; then
    echo "skip $TEST_NAME: no read-only folder can be made here ($(cat "$WORK/chattr.log"))"
    exit 77
fi
trap 'chattr -i "$WORK/app"; cleanup' EXIT

launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
choose_half_size
half_size() {
    local geometry
    geometry="$(window_geometry Form1)" || return 1
    read -r X2 Y2 W2 H2 <<<"$geometry"
    [ "$W2" -eq $((W / 2)) ] && [ "$H2" -eq $((H / 2)) ]
}
until_true 10 half_size || fail "the clock is ${W2:-?}x${H2:-?} after choosing 0.5, not $((W / 2))x$((H / 2))"
settings_file() { find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/RoundClock/ZapisNastroika.txt' | head -n 1; }
until_true 5 test -n "$(settings_file)" || fail "no settings file in %APPDATA%\\RoundClock"
[ "$(od -An -c "$(settings_file)" | tr -d ' \n')" = '\r\n2\r\n' ] ||
    fail "the settings file holds [$(od -An -c "$(settings_file)" | tr -s ' ')], not the size 2"
[ -z "$(ls "$WORK/app" | grep -v -x -e roundclock.exe -e Signal.wav -e Alarm.wav -e Skin)" ] ||
    fail "something was written beside the program: $(ls "$WORK/app")"

restart_wine
wait "$APP_PID" 2>/dev/null
launch_app "2026-01-01 10:21:00"
wait_for_window Form1
read -r X3 Y3 W3 H3 <<<"$GEOMETRY"
[ "$W3" -eq $((W / 2)) ] && [ "$H3" -eq $((H / 2)) ] || fail "the next start shows ${W3}x${H3}, not the saved half size"
pass
