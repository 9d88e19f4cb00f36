#!/usr/bin/env bash
# The clock floats above ordinary windows: a window opened later over it, even once clicked and
# so brought to the front, does not cover it.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop topmost
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
# A compositing window manager that syncs frames with the window shows it only once a sync is
# answered; unanswered, KWin kept the clock off the screen for a second after each start.
check sync-answered "$(window_of Form1)" || fail "the clock leaves the window manager's frame sync unanswered"
GREEN="#00ff00"
background xmessage -geometry 320x320+$((X - 60))+$((Y - 60)) -xrm "*background: $GREEN" \
    -xrm "*foreground: $GREEN" -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
message_shown() { xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1; }
until_true 10 message_shown || fail "the other window did not open"
read -r MX MY MW MH <<<"$(geometry "$(xdotool search --onlyvisible --class Xmessage | head -n 1)")"
[ "$MX" -lt "$X" ] && [ "$MY" -lt "$Y" ] && [ $((MX + MW)) -gt $((X + W)) ] && [ $((MY + MH)) -gt $((Y + H)) ] ||
    fail "the other window ($MW x $MH at $MX,$MY) does not span the clock"

sleep 0.5
screenshot opened
check present "$WORK/opened.ppm" "$X" "$Y" 20 20 "$GREEN" || fail "the other window is not over the clock's corner"
check absent "$WORK/opened.ppm" "$X" "$Y" "$W" "$H" "$GREEN" || fail "a window opened later covers the clock"

xdotool mousemove $((MX + 10)) $((MY + 10)) click 1  # activates and raises the other window
sleep 0.5
screenshot clicked
check absent "$WORK/clicked.ppm" "$X" "$Y" "$W" "$H" "$GREEN" || fail "the other window, once clicked, covers the clock"
pass "a window opened over the clock, and then clicked, stays beneath it"
