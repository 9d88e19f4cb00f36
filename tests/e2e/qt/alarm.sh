#!/usr/bin/env bash
# Alarms set with the handle on the left half of the dial. While the handle is dragged a blue
# dotted hand, the time in blue and the bell show; let go, a shorter blue hand and the bell stay
# until a click on the bell takes both away. An alarm set for the coming minute leaves the seconds
# before it silent, then brings the hidden clock back and rings about once a second; a click on the
# bell ends that: hidden again, the clock stays hidden for the rest of the minute.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop alarm

# The handle's centre 46 px left of and 44 px below the reference point lies half way through a
# minute; the clock starts 20 s before that minute.
HDX=-46 HDY=44
read -r HOUR MINUTE SHARE <<<"$(alarm_time_of "$HDX" "$HDY")"
awk -v s="$SHARE" 'BEGIN{exit !(s > 0.3 && s < 0.7)}' || fail "the handle's place is too near the edge of a minute"
[ "$MINUTE" -ge 1 ] && [ $((MINUTE % 15)) -ne 0 ] || fail "choose a place whose minute is no quarter hour"
launch_clock "$(printf '2026-01-01 %02d:%02d:40' "$HOUR" $((MINUTE - 1)))"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W" -eq 200 ] && [ "$H" -eq 200 ] || fail "the clock window is ${W}x${H}, not the 200x200 face"
LX=$((X + 46)) LY=$((Y + 71)) LW=108 LH=17  # the box of the time being set
BX=$((X + 84)) BY=$((Y + 35)) BW=32 BH=32   # the bell
sleep 1
screenshot before
check untinted "$WORK/before.ppm" "$X" "$Y" "$W" "$H" blue || fail "the dial shows blue before any alarm"
check untinted "$WORK/before.ppm" "$X" "$Y" "$W" "$H" gold || fail "the dial shows gold before any alarm"

# hand_part DX DY R0 R1: screen points R0 and R1 px from the pivot, the way DX, DY points.
hand_part() {
    awk -v x="$X" -v y="$Y" -v dx="$1" -v dy="$2" -v r0="$3" -v r1="$4" 'BEGIN{l = sqrt(dx * dx + dy * dy)
        dx /= l; dy /= l; print x + 100 + r0 * dx, y + 100 + r0 * dy, x + 100 + r1 * dx, y + 100 + r1 * dy}'
}
click_bell() {
    xdotool mousemove $((BX + 16)) $((BY + 16))
    sleep 0.2
    xdotool click 1  # a press and a release on one pixel
    caught_up
    pointer_away
    sleep 0.5
}

# First an alarm for the upper left of the dial, away from the hands the clock shows now: let go,
# its hand (60 px, as long as the hour hand) points where the handle lay.
grab_handle -1
drag_held_to 50 52
sleep 0.3
xdotool mouseup 1
caught_up
pointer_away
sleep 0.5
screenshot far
check line "$WORK/far.ppm" $(hand_part -50 -40 15 55) blue || fail "no blue alarm hand towards the upper left after the release"
check tinted "$WORK/far.ppm" "$BX" "$BY" "$BW" "$BH" gold 100 || fail "no bell under 12 with an alarm set"
click_bell
screenshot far_cancelled
check untinted "$WORK/far_cancelled.ppm" "$X" "$Y" "$W" "$H" blue || fail "the blue alarm hand stays after a click on the bell"
check untinted "$WORK/far_cancelled.ppm" "$BX" "$BY" "$BW" "$BH" gold || fail "the bell stays after a click on it"

# Then the alarm for the coming minute. While dragged, the hand is 98 px long; its part beyond
# the hour hand and short of the knob at its tip is checked.
grab_handle -1
drag_held_to $((100 + HDX)) $((92 + HDY))
sleep 0.3
screenshot held
check line "$WORK/held.ppm" $(hand_part "$HDX" "$HDY" 64 88) blue || fail "no blue alarm hand towards the handle while it is dragged"
check tinted "$WORK/held.ppm" "$LX" "$LY" "$LW" "$LH" blue 20 || fail "no time in blue above the pivot while the handle is dragged"
check tinted "$WORK/held.ppm" "$BX" "$BY" "$BW" "$BH" gold 100 || fail "no bell under 12 once the alarm is being set"
xdotool mouseup 1
caught_up
pointer_away
sleep 0.5
screenshot set
check tinted "$WORK/set.ppm" "$BX" "$BY" "$BW" "$BH" gold 100 || fail "the bell went away at the release"
check untinted "$WORK/set.ppm" "$LX" "$LY" "$LW" "$LH" blue || fail "the time being set still shows after the release"

start_recording
hide_clock
[ "$(since_launch)" -le 17 ] || fail "setting the alarms and hiding the clock took too long to see the minute come"
at_tenths 195  # half a second before the minute set
shown Form1 && fail "the hidden clock came back before the minute set"
[ "$(ring_count)" -eq 0 ] || fail "the alarm rang before the minute set"
until_true 6 shown Form1 || fail "the hidden clock did not come back in the minute set ($HOUR:$MINUTE)"
[ "$(geometry "$(window_of Form1)")" = "$X $Y $W $H" ] || fail "the clock came back elsewhere: $(geometry "$(window_of Form1)")"
at_tenths 240  # 4 s into the minute
starts="$(check rings "$WORK/sound.raw" | tr '\n' ' ')"
awk -v s="$starts" 'BEGIN{n = split(s, t, " "); if (n < 3) exit 1
    for (i = 2; i <= n; i++) if (t[i] - t[i - 1] < 0.7 || t[i] - t[i - 1] > 1.3) exit 1}' ||
    fail "in the first 4 s of its minute the alarm did not ring about once a second: rings start at [$starts] s"

click_bell
screenshot cancelled
check untinted "$WORK/cancelled.ppm" "$BX" "$BY" "$BW" "$BH" gold || fail "the bell still shows after the click on it"
shown Form1 || fail "the clock went away at the click on the bell"
# The watcher, were it still running, would bring a hidden clock back within a second.
hide_clock
sleep 3
[ "$(since_launch)" -le 70 ] || fail "the check after the click ran past the alarm's minute"
shown Form1 && fail "the alarm still brings the clock back after the click on the bell"
pass "an alarm set and cancelled on the upper left; the alarm for $HOUR:$MINUTE rang at [$starts] s with the clock back, and the bell ended it"
