#!/usr/bin/env bash
# At 200 %, 175 %, 150 % and 125 % (192 to 120 dpi, which Wine reports to the program from its
# LogPixels setting) the clock has that many more device pixels: a round face of 400 to 250 px,
# cut to within a device pixel of the disc drawn, with the hands at the time, the dial drawn at
# that density rather than the 200 px one enlarged, and the knob and the hover bar scaled alike
# beside it.
. "$(dirname "$0")/lib/session.sh"
# The other tests' screen at twice the density, so the clock opens where it does there.
SCREEN_W=2048
SCREEN_H=1536
start_session high_dpi

# device_size PIXELS SCALE: a window's size in device pixels, rounded once wherever it stands.
device_size() { awk -v p="$1" -v s="$2" 'BEGIN { print int(p * s + 0.5) }'; }

# at_density DPI SCALE: the clock started on a screen of DPI dots per inch, SCALE times 96, checked.
at_density() {
    local dpi=$1 scale=$2 face knob bar reference
    face=$(awk -v s="$scale" 'BEGIN { print int(200 * s + 0.5) }')
    use_dpi "$dpi"
    # Away from where the clock opens: over the face the pointer brings the knob and the hover bar.
    xdotool mousemove 0 $((SCREEN_H - 1))
    reference="$(reference_dial "$scale")" || exit 1
    launch_app "2026-01-01 10:20:00"
    wait_for_window Form1
    read -r X Y W H <<<"$GEOMETRY"
    [ "$W" = "$face" ] && [ "$H" = "$face" ] || fail "the clock is ${W}x${H} at $dpi dpi, not ${face}x${face}"

    local shot="$WORK/face-$dpi.png" cx=$((X + W / 2)) cy=$((Y + H / 2))
    # 10:20: the hour hand a third of the way from 10 to 11, the minute hand on the 4.
    hour_hand() { pixels hand "$shot" "$cx" "$cy" 310 $((W * 15 / 200)) $((W * 50 / 200)) "#404040" $((W * 3 / 4)); }
    # Both hands stand at 12 until the program's first tick turns them to the time.
    ticked() { drawn_screenshot "face-$dpi" "$X" "$Y" "$W" "$H" && hour_hand >/dev/null 2>&1; }
    until_true 5 ticked
    pixels outline "$shot" "$X" "$Y" "$W" "$H" "$BACKDROP" || fail "at $dpi dpi the outline is not the face disc"
    hour_hand || fail "no hour hand at 10:20 at $dpi dpi"
    pixels hand "$shot" "$cx" "$cy" 120 $((W * 15 / 200)) $((W * 65 / 200)) "#404040" $((W * 3 / 4)) ||
        fail "no minute hand at 10:20 at $dpi dpi"
    pixels sharp "$shot" "$X" "$Y" "$W" "$H" "$reference" || fail "the dial is not drawn at $W px at $dpi dpi"

    # The pointer over the face brings the knob (on the countdown hand's tip, at 12) and the hover bar.
    hover_face "$X" "$Y" "$W" "$H"
    wait_for_window Form3 5
    read -r KX KY KW KH <<<"$GEOMETRY"
    [ "$KW $KH" = "$(device_size 15 "$scale") $(device_size 16 "$scale")" ] || fail "the knob is ${KW}x${KH} at $dpi dpi"
    [ $((KX + KW / 2 - cx)) -ge -2 ] && [ $((KX + KW / 2 - cx)) -le 2 ] || fail "the knob at $KX,$KY is not above the centre at $dpi dpi"
    wait_for_window Form2 5
    read -r BX BY BW BH <<<"$GEOMETRY"
    [ "$BW $BH" = "$(device_size 48 "$scale") $(device_size 17 "$scale")" ] || fail "the hover bar is ${BW}x${BH} at $dpi dpi"
    screenshot "hover-$dpi"
    stop_wine
}

at_density 192 2
at_density 168 1.75
at_density 144 1.5
at_density 120 1.25
pass
