#!/usr/bin/env bash
# The clock window is cut to its face: inside the disc it shows the clock, just outside it (the
# corners of its square included) the desktop shows through.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop outline
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W" -eq 200 ] && [ "$H" -eq 200 ] || fail "the clock window is ${W}x${H}, not the 200x200 face"

outline_holds() { screenshot outline && check outline "$WORK/outline.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 10 outline_holds 2>/dev/null || fail "$(outline_holds 2>&1)"
pass "the ${W}x${H} window at $X,$Y shows exactly its face disc"
