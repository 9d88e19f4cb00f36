#!/usr/bin/env bash
# The clock window is cut to its face: the desktop shows through everywhere outside the disc and
# nowhere inside it.
. "$(dirname "$0")/lib/session.sh"
start_session window_outline
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
[ "$W" -eq "$H" ] && [ "$W" -ge 100 ] || fail "the clock window is ${W}x${H}, not a square face"

outline_holds() { screenshot outline && pixels outline "$WORK/outline.png" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 10 outline_holds || fail "the window outline is not the face disc"
pass
