#!/usr/bin/env bash
# A chime whose sound file is missing says so in one message box, and the clock keeps ticking
# while the box is open.
. "$(dirname "$0")/lib/session.sh"
start_session sound_missing
rm -f "$WORK/app/Signal.wav"
launch_app "2026-01-01 10:14:50"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
until_true 30 window_geometry RoundClock >/dev/null || fail "no message about the sound that could not be played"
[ "$(xdotool search --onlyvisible --name '^RoundClock$' | wc -l)" -eq 1 ] || fail "more than one message box"
screenshot before
sleep 3
screenshot after
pixels hands "$WORK/before.png" "$WORK/after.png" "$X" "$Y" "$W" "$H" || fail "the clock stopped while the message was shown"
pass
