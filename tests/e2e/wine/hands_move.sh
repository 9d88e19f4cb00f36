#!/usr/bin/env bash
# The hands follow the clock: a few seconds apart, only the second hand has moved, from one whole
# second to another, and nothing outside the face was repainted.
. "$(dirname "$0")/lib/session.sh"
start_session hands_move
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
sleep 2
screenshot before
sleep 3
screenshot after
pixels hands "$WORK/before.png" "$WORK/after.png" "$X" "$Y" "$W" "$H" || fail "the hands did not tick as a clock's"
pass
