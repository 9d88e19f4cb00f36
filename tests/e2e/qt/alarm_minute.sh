#!/usr/bin/env bash
# An alarm rings through its whole minute: every second of the first 25 s of it brings a ring,
# not only its first few seconds.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop alarm_minute

HDX=-46 HDY=44
read -r HOUR MINUTE SHARE <<<"$(alarm_time_of "$HDX" "$HDY")"
awk -v s="$SHARE" 'BEGIN{exit !(s > 0.3 && s < 0.7)}' || fail "the handle's place is too near the edge of a minute"
[ "$MINUTE" -ge 1 ] && [ $((MINUTE % 15)) -ne 0 ] || fail "choose a place whose minute is no quarter hour"
launch_clock "$(printf '2026-01-01 %02d:%02d:50' "$HOUR" $((MINUTE - 1)))"
wait_shown Form1 >/dev/null
grab_handle -1
drag_held_to $((100 + HDX)) $((92 + HDY))
sleep 0.3
xdotool mouseup 1
caught_up
pointer_away
start_recording
[ "$(since_launch)" -le 9 ] || fail "setting the alarm took too long to see the minute come"
at_tenths 355  # 25.5 s into the minute
starts="$(check rings "$WORK/sound.raw" | tr '\n' ' ')"
awk -v s="$starts" 'BEGIN{n = split(s, t, " "); if (n < 24) exit 1
    for (i = 2; i <= n; i++) if (t[i] - t[i - 1] > 1.3) exit 1}' ||
    fail "in the first 25 s of its minute the alarm did not ring every second: rings start at [$starts] s"
pass "the alarm for $HOUR:$MINUTE rang every second of the first 25 s of its minute"
