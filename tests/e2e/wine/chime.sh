#!/usr/bin/env bash
# The quarter-hour chime: nothing is played before 10:15:00, and the signal reaches the sound
# device at 10:15:00.
. "$(dirname "$0")/lib/session.sh"
start_session chime
START=$(date +%s)
launch_app "2026-01-01 10:14:40"
wait_for_window Form1
[ $(( $(date +%s) - START )) -le 12 ] || fail "the program took too long to start for the chime to be checked"
sleep $(( START + 13 - $(date +%s) ))
if [ -e "$WORK/sound.raw" ] && pixels sound "$WORK/sound.raw" 2>/dev/null; then
    fail "sound was played before the quarter hour"
fi
until_true 20 pixels sound "$WORK/sound.raw" 2>/dev/null || pixels sound "$WORK/sound.raw" || fail "no chime at 10:15:00"
pass
