#!/usr/bin/env bash
# The hands show the wall-clock time: started at 10:14:50 on a plain white face, the clock shows
# the hour hand just past ten, the minute hand at 14 and the second hand at the running second.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop hands
# A bare face, so that every dark pixel on it is a hand.
python3 - "$WORK/app/Skin/white.bmp" <<'PY'
import struct, sys
w = h = 200
row = b"\xff" * (w * 3)
pixels = row * h
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
printf '%s\r\n1\r\n' "$WORK/app/Skin/white.bmp" >"$WORK/app/ZapisNastroika.txt"

launch_clock "2026-01-01 10:14:50"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W" -eq 200 ] && [ "$H" -eq 200 ] || fail "the clock window is ${W}x${H}, not the 200x200 face"
sleep 2.5  # the first ticks have set the hands
screenshot hands
elapsed=$(since_launch)
[ "$elapsed" -le 8 ] || fail "the screenshot came ${elapsed} s after the start, too late to know the minute"
check hands "$WORK/hands.ppm" "$X" "$Y" "$W" "$H" 10 14 50 $((50 + elapsed + 1)) || fail "the hands do not show 10:14:5x"
pass "at 10:14:5x the hour, minute and second hands stand at 10:14 and its running second"
