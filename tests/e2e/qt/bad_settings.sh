#!/usr/bin/env bash
# A settings file that names a missing picture and has no number on its second line: the clock
# starts all the same, with the built-in dial at size 1 (a 200 x 200 window).
. "$(dirname "$0")/lib/desktop.sh"
start_desktop bad_settings
printf '%s\r\n%s\r\n' "$WORK/app/Skin/no-such-face.jpg" "about half" >"$WORK/app/ZapisNastroika.txt"
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W" -eq 200 ] && [ "$H" -eq 200 ] || fail "the clock window is ${W}x${H}, not 200x200"
face_holds() {
    screenshot face && check outline "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP" &&
        check dial "$WORK/face.ppm" "$X" "$Y" "$W" "$H"
}
until_true 10 face_holds 2>/dev/null || fail "$(face_holds 2>&1)"
clock_running || fail "the clock ended"
pass "a missing picture and a size of \"about half\" give the built-in dial at 200x200"
