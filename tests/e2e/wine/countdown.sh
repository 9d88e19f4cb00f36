#!/usr/bin/env bash
# A countdown of one minute: the handle dragged from the knob to the right shows the red dotted
# countdown hand and the red read-out under the centre; a full minute after the release the alarm
# sound is played once and the clock comes in front of a window that had covered it.
. "$(dirname "$0")/lib/session.sh"
start_session countdown
watch_sound
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
CX=$((X + W / 2)) CY=$((Y + H / 2))
# The read-out's box, centred under the centre.
RX=$((X + 78)) RY=$((Y + 128))
drawn_screenshot before "$X" "$Y" "$W" "$H"
pixels lacks "$WORK/before.png" "$X" "$Y" "$W" "$H" red || fail "red on the clock before any countdown was set"

# The handle's centre at 110,32 reads one minute; the hand then points 9.5 degrees right of 12.
drag_handle "$X" "$Y" "$W" "$H" right 110 32
# shown SHOT: the hand and the read-out in a new screenshot. Wine can show the picture late, and
# after the first click it maps the clock's window anew, so the picture is awaited before it is judged.
shown() {
    screenshot "$1" && pixels hand "$WORK/$1.png" "$CX" "$CY" 9.5 15 95 red 6 2>/dev/null &&
        pixels shows "$WORK/$1.png" "$RX" "$RY" 44 14 red 15 2>/dev/null
}
until_true 5 shown dragging
xdotool mouseup 1
RELEASED=$(now)
caught_up
# Off the clock: touching the knob again would hold the countdown.
xdotool mousemove 1000 740
sleep 0.5
until_true 5 shown set
for shot in dragging set; do
    pixels hand "$WORK/$shot.png" "$CX" "$CY" 9.5 15 95 red 6 || fail "no red countdown hand towards one minute ($shot)"
    pixels shows "$WORK/$shot.png" "$RX" "$RY" 44 14 red 15 || fail "no red read-out under the centre ($shot)"
done

# A double click takes the clock out of the topmost layer; a window opened afterwards covers it.
xdotool mousemove $((X + 40)) $((Y + 100)) click --repeat 2 --delay 80 1
xdotool mousemove 1000 740
cover $((X - 60)) $((Y - 60)) $((W + 120)) $((H + 120))
covered() { screenshot covered && [ "$(pixels disc "$WORK/covered.png" "$X" "$Y" "$W" "$H" "$COVER")" -ge 90 ]; }
until_true 3 covered || fail "the clock stayed in front of a newer window after a double click"

sleep_until "$(time_after "$RELEASED" 57)"
[ -z "$(sound_bursts 0)" ] || fail "sound before the minute was up"
in_front() { screenshot zero && [ "$(pixels disc "$WORK/zero.png" "$X" "$Y" "$W" "$H" "$COVER")" -eq 0 ]; }
until_true 8 in_front || fail "the clock did not come in front when the countdown reached zero"
before "$(time_after "$RELEASED" 64)" || fail "the clock came in front later than a minute after the release"
# The caption is cleared at zero.
pixels lacks "$WORK/zero.png" "$RX" "$RY" 44 14 red || fail "the read-out still shows at zero"

sleep_until "$(time_after "$RELEASED" 68)"
RINGS="$(sound_bursts "$(time_after "$RELEASED" 57)")"
[ -n "$RINGS" ] || fail "no sound when the countdown reached zero"
[ "$(wc -l <<<"$RINGS")" -eq 1 ] || fail "the countdown rang $(wc -l <<<"$RINGS") times, not once"
read -r RANG LOUD <<<"$RINGS"
awk -v t="$RANG" -v r="$RELEASED" 'BEGIN { exit !(t - r >= 58.5 && t - r <= 63) }' ||
    fail "the countdown rang $(time_after "$RANG" -"$RELEASED") s after the release, not after a minute"
is_sound "$LOUD" Alarm.wav || fail "the sound played at zero is not the alarm sound"
pass
