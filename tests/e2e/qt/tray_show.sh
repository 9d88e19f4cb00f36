#!/usr/bin/env bash
# The clock puts its icon into the notification area, and a double click on the icon brings back
# a clock hidden there.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop tray_show
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
until_true 10 tray_icon >/dev/null || fail "no icon in the notification area"
read -r IX IY IW IH <<<"$(geometry "$(tray_icon)")"
[ "$IW" -ge 8 ] && [ "$IH" -ge 8 ] || fail "the icon is only ${IW}x${IH}"

hide_clock
xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click --repeat 2 --delay 100 1
until_true 5 shown Form1 || fail "a double click on the icon did not show the hidden clock"
read -r X2 Y2 W2 H2 <<<"$(geometry "$(window_of Form1)")"
[ "$X2 $Y2 $W2 $H2" = "$X $Y $W $H" ] || fail "the clock came back at $X2,$Y2 ${W2}x${H2}, not at $X,$Y ${W}x${H}"
outline_holds() { screenshot shown && check outline "$WORK/shown.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP"; }
until_true 5 outline_holds 2>/dev/null || fail "the clock is back but does not show its face: $(outline_holds 2>&1)"
pass "the ${IW}x${IH} icon at $IX,$IY brought the hidden clock back to $X,$Y"
