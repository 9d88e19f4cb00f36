#!/usr/bin/env bash
# An alarm: the handle dragged from the knob to the left shows the blue dotted alarm hand, the blue
# caption and the bell; the clock hidden to the notification area comes back in the alarm's minute
# and rings once a second; a click on the bell cancels the alarm: bell and hand go, the ringing stops.
. "$(dirname "$0")/lib/session.sh"
start_session alarm
watch_sound
LAUNCHED=$(now)
launch_app "2026-01-01 07:31:30"
# 07:32:00 on the program's clock, which starts a moment after the launch.
ALARM=$(time_after "$LAUNCHED" 30)
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
CX=$((X + W / 2)) CY=$((Y + H / 2))
# The bell's box under 12, and the caption's box across the upper face.
BELL="$((X + 84)) $((Y + 35)) 32 32"
CAPTION="$((X + 46)) $((Y + 71)) 108 17"
drawn_screenshot before "$X" "$Y" "$W" "$H"
pixels lacks "$WORK/before.png" "$X" "$Y" "$W" "$H" blue || fail "blue on the clock before any alarm was set"
pixels lacks "$WORK/before.png" $BELL bell || fail "the bell shows before any alarm was set"

# The handle's centre 46 px left of and 44 px below the dial's reference point 100,92 reads 7 : 32;
# the hand then points at 226 degrees from 12.
drag_handle "$X" "$Y" "$W" "$H" left 54 136
# Wine can show the picture late, and after the first click it maps the clock's window anew, so the
# picture is awaited before it is judged.
setting_drawn() {
    screenshot dragging && pixels hand "$WORK/dragging.png" "$CX" "$CY" 226.3 62 98 blue 4 2>/dev/null &&
        pixels shows "$WORK/dragging.png" $CAPTION blue 30 2>/dev/null && pixels shows "$WORK/dragging.png" $BELL bell 100 2>/dev/null
}
until_true 5 setting_drawn
pixels hand "$WORK/dragging.png" "$CX" "$CY" 226.3 62 98 blue 4 || fail "no blue alarm hand towards 7 : 32"
pixels shows "$WORK/dragging.png" $CAPTION blue 30 || fail "no blue alarm caption"
pixels shows "$WORK/dragging.png" $BELL bell 100 || fail "no bell while the alarm is being set"
xdotool mouseup 1
caught_up
xdotool mousemove 1000 740
set_drawn() {
    screenshot set && pixels shows "$WORK/set.png" $BELL bell 100 2>/dev/null && pixels lacks "$WORK/set.png" $CAPTION blue 2>/dev/null
}
until_true 5 set_drawn
pixels shows "$WORK/set.png" $BELL bell 100 || fail "no bell once the alarm is set"
pixels lacks "$WORK/set.png" $CAPTION blue || fail "the alarm caption stayed after the release"
# The hand is not looked for at rest: it is as long as the hour hand then and, this close to the
# alarm, lies under it.

fresh_hover_bar "$X" "$Y" "$W" "$H"
hide_with_bar
before "$(time_after "$ALARM" -3)" || fail "too slow: the clock was hidden only just before the alarm's minute"

until_true 45 window_geometry Form1 >/dev/null || fail "the clock did not come back for the alarm"
BACK=$(now)
awk -v b="$BACK" -v a="$ALARM" 'BEGIN { exit !(b - a >= -0.5 && b - a <= 4) }' ||
    fail "the clock came back $(time_after "$BACK" -"$ALARM") s from the alarm's minute"
[ -z "$(sound_bursts 0 "$(time_after "$ALARM" -0.5)")" ] || fail "sound before the alarm's minute"
sleep_until "$(time_after "$BACK" 5)"
# Up to half a second ago: the sound that started since may not be all written yet.
RINGS="$(sound_bursts "$(time_after "$ALARM" -0.5)" "$(time_after "$(now)" -0.5)")"
[ "$(grep -c . <<<"$RINGS")" -ge 4 ] || fail "the alarm rang $(grep -c . <<<"$RINGS") times in its first seconds, not every second"
awk '{ if (NR > 1 && ($1 - last < 0.6 || $1 - last > 1.5)) bad = 1; last = $1 } END { exit bad }' <<<"$RINGS" ||
    fail "the alarm did not ring once a second, but at $(cut -d' ' -f1 <<<"$RINGS" | tr '\n' ' ')"
while read -r _ LOUD; do
    is_sound "$LOUD" Alarm.wav || fail "a sound other than the alarm sound rang in the alarm's minute"
done <<<"$RINGS"

# Press and release on one pixel of the bell.
xdotool mousemove $((X + 100)) $((Y + 51)) sleep 0.3 click 1
caught_up
xdotool mousemove 1000 740
# CANCELLED is when the screenshot that first shows the bell gone was begun: the click had been
# handled by then, however late the program got to it.
cancel_drawn() {
    CANCELLED=$(now)
    screenshot cancelled && [ "$(pixels disc "$WORK/cancelled.png" "$X" "$Y" "$W" "$H" "$BACKDROP")" -eq 0 ] &&
        pixels lacks "$WORK/cancelled.png" $BELL bell 2>/dev/null
}
until_true 5 cancel_drawn
[ "$(pixels disc "$WORK/cancelled.png" "$X" "$Y" "$W" "$H" "$BACKDROP")" -eq 0 ] || fail "the clock is not drawn whole after the cancel"
pixels lacks "$WORK/cancelled.png" $BELL bell || fail "the bell is still shown after a click on it"
pixels lacks "$WORK/cancelled.png" "$X" "$Y" "$W" "$H" blue || fail "a blue alarm hand is left after the cancel"
sleep_until "$(time_after "$CANCELLED" 4)"
# Still within the alarm's minute, where an alarm not cancelled would go on ringing.
before "$(time_after "$ALARM" 59)" || fail "too slow: the alarm's minute was over before the silence could be checked"
# A sound begun just before the click may reach the device a moment later.
[ -z "$(sound_bursts "$(time_after "$CANCELLED" 0.5)")" ] || fail "the alarm went on ringing after the cancel"
pass
