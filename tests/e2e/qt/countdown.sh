#!/usr/bin/env bash
# A countdown set with the handle: dragged round the right half of the dial, a red dotted hand and
# the read-out "1 мин" show where it was let go; a minute after the release the clock, taken out of
# the topmost layer and covered by another window meanwhile, comes to the front and rings once.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop countdown
start_recording
launch_clock "2026-01-01 10:20:05"
read -r X Y W H <<<"$(wait_shown Form1)"
[ "$W" -eq 200 ] && [ "$H" -eq 200 ] || fail "the clock window is ${W}x${H}, not the 200x200 face"
# The read-out's box under the pivot; the bare dial has no red there, nor anywhere else.
RX=$((X + 79)) RY=$((Y + 129)) RW=42 RH=13
sleep 1
screenshot before
check untinted "$WORK/before.ppm" "$X" "$Y" "$W" "$H" red || fail "the dial shows red before any countdown"

# The handle's centre 10 px right of and 60 px above the reference point (100, 92): one minute.
grab_handle 1
drag_held_to 110 32
sleep 0.3
xdotool mouseup 1
RELEASED_AT=$(date +%s%N)
caught_up
pointer_away
sleep 0.5
screenshot set
# The hand runs from the pivot the way the handle lay from the reference point, 98 px long; its
# inner part is checked, clear of the hub and of the knob at its tip.
read -r X0 Y0 X1 Y1 <<<"$(awk -v x="$X" -v y="$Y" 'BEGIN{l = sqrt(10 * 10 + 60 * 60); dx = 10 / l; dy = -60 / l
    print x + 100 + 20 * dx, y + 100 + 20 * dy, x + 100 + 85 * dx, y + 100 + 85 * dy}')"
check line "$WORK/set.ppm" "$X0" "$Y0" "$X1" "$Y1" red || fail "no red countdown hand towards 1 minute after the release"
check untinted "$WORK/set.ppm" "$X" "$Y" 96 125 red || fail "red on the upper left of the dial, where no countdown hand belongs"
check tinted "$WORK/set.ppm" "$RX" "$RY" "$RW" "$RH" red 15 || fail "no red read-out under the pivot"

# A double click takes the clock out of the topmost layer; a window opened later covers it.
xdotool mousemove $((X + 60)) $((Y + 150)) click --repeat 2 --delay 100 1
pointer_away
above() { xprop -id "$(window_of Form1)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
until_true 3 eval '! above' || fail "a double click on the face left the clock in the topmost layer"
GREEN="#00ff00"
background xmessage -geometry 320x320+$((X - 60))+$((Y - 60)) -xrm "*background: $GREEN" \
    -xrm "*foreground: $GREEN" -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
message_shown() { xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1; }
until_true 10 message_shown || fail "the other window did not open"
read -r MX MY _ _ <<<"$(geometry "$(xdotool search --onlyvisible --class Xmessage | head -n 1)")"
xdotool mousemove $((MX + 10)) $((MY + 10)) click 1  # activates and raises the other window
pointer_away
covered() { screenshot covered && check present "$WORK/covered.ppm" $((X + 60)) $((Y + 60)) 80 80 "$GREEN"; }
until_true 5 covered 2>/dev/null || fail "the other window does not cover the clock, so its coming to the front cannot be seen"

# Zero comes 60 s after the release: silence until shortly before, then the clock in front.
since_release() { echo $((($(date +%s%N) - RELEASED_AT) / 100000000)); }
left=$((575 - $(since_release)))
[ "$left" -gt 0 ] || fail "covering the clock took too long to see the countdown run"
sleep "$((left / 10)).$((left % 10))"
loud 0.01 && fail "sound $(since_release) tenths of a second after the release, before the countdown was down (peak $(sound_peak))"
until_true 10 loud 0.1 || fail "no alarm sound within 67 s of the release (peak $(sound_peak))"
RANG_AT=$(since_release)
[ "$RANG_AT" -ge 590 ] || fail "the alarm rang $RANG_AT tenths of a second after the release, before the minute was up"
until_true 3 above || fail "at zero the clock was not put back into the topmost layer"
in_front() { screenshot zero && check absent "$WORK/zero.ppm" "$X" "$Y" "$W" "$H" "$GREEN"; }
until_true 3 in_front 2>/dev/null || fail "at zero the clock stays behind the other window: $(in_front 2>&1)"
check untinted "$WORK/zero.ppm" "$RX" "$RY" "$RW" "$RH" red || fail "the read-out still shows at zero"
sleep 3
rings=$(ring_count)
[ "$rings" -eq 1 ] || fail "the alarm sound rang $rings times at zero, not once"
pass "a countdown of one minute rang once $RANG_AT tenths of a second after the release, the clock in front"
