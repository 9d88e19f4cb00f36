# Sourced after lib/desktop.sh by the tests of a dense screen, where the desktop has more than one
# device pixel to the program's pixel.
#
#   dense_clock SCALE      on the desktop already started (with its density set), the clock with a
#                          plain white face at 10:14:50 is checked at SCALE: its window is the face
#                          at SCALE times 200 px and cut exactly to the disc, the hands show the
#                          time, the knob sits on the countdown hand's tip and the hover bar beside
#                          the face, both at SCALE times their size

# The 200 x 200 white face of the hands test, so that every dark pixel on it is a hand.
white_face() {
    python3 - "$WORK/app/Skin/white.bmp" <<'PY'
import struct, sys
w = h = 200
pixels = b"\xff" * (w * 3) * h
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
    printf '%s\r\n1\r\n' "$WORK/app/Skin/white.bmp" >"$WORK/app/ZapisNastroika.txt"
}

# near A B TOLERANCE: whether A and B differ by at most TOLERANCE.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN{exit !((a - b) ^ 2 <= t ^ 2)}'; }

# device PIXELS: the program's PIXELS at the scale, rounded.
device() { awk -v p="$1" -v s="$SCALE" 'BEGIN{printf "%d", p * s + 0.5}'; }

dense_clock() {
    SCALE="$1"
    local face x y w h kx ky kw kh bx by bw bh elapsed
    face=$(device 200)
    white_face
    launch_clock "2026-01-01 10:14:50"
    read -r x y w h <<<"$(wait_shown Form1)"
    [ "$w" -eq "$face" ] && [ "$h" -eq "$face" ] || fail "the clock window is ${w}x${h}, not the ${face}x${face} face"

    sleep 2.5  # the first ticks have set the hands
    screenshot face
    elapsed=$(since_launch)
    [ "$elapsed" -le 8 ] || fail "the screenshot came ${elapsed} s after the start, too late to know the minute"
    check outline "$WORK/face.ppm" "$x" "$y" "$w" "$h" "$BACKDROP" || fail "the window is not cut to its face disc"
    check hands "$WORK/face.ppm" "$x" "$y" "$w" "$h" 10 14 50 $((50 + elapsed + 1)) || fail "the hands do not show 10:14:5x"

    hover_face
    until_true 5 shown Form2 || fail "no hover bar after the pointer came over the face"
    pointer_away
    # The knob's centre on the tip of the countdown hand at 12, 2 px below the top of the face.
    read -r kx ky kw kh <<<"$(geometry "$(window_of Form3)")"
    near "$kw" "$(device 15)" 1 && near "$kh" "$(device 16)" 1 || fail "the knob is ${kw}x${kh}, not 15x16 at $SCALE"
    near "$(awk -v a="$kx" -v b="$kw" 'BEGIN{print a + b / 2}')" "$((x + w / 2))" "$SCALE" &&
        near "$(awk -v a="$ky" -v b="$kh" 'BEGIN{print a + b / 2}')" "$((y + $(device 2)))" "$SCALE" ||
        fail "the knob (${kw}x${kh} at $kx,$ky) is not centred on the hand's tip at $((x + w / 2)),$((y + $(device 2)))"
    # The bar's left edge at the face's right edge, its top one bar's height below the clock's top.
    read -r bx by bw bh <<<"$(geometry "$(window_of Form2)")"
    near "$bw" "$(device 48)" 1 && near "$bh" "$(device 17)" 1 || fail "the hover bar is ${bw}x${bh}, not 48x17 at $SCALE"
    near "$bx" "$((x + w))" 1 && near "$by" "$((y + $(device 17)))" 1 ||
        fail "the hover bar is at $bx,$by, not beside the face at $((x + w)),$((y + $(device 17)))"
    FACE_GEOMETRY="$x $y $w $h"
}
