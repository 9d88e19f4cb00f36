#!/usr/bin/env bash
# An X server that is named but cannot be reached (a DISPLAY left over from another session): the
# clock, asking for X11 first beside Wayland, comes up on Wayland instead, round, with its icon.
. "$(dirname "$0")/lib/session.sh"
start_session fallback 1
X_DISPLAY=":$((RANDOM % 1000 + 5000))"  # no X server ever listens this high here
[ ! -e "/tmp/.X11-unix/X${X_DISPLAY#:}" ] || skip "an X server listens on $X_DISPLAY"
launch_clock x11
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
until_true 10 eval '[ -n "$(clock_shell)" ]' || fail "sway shows no clock window"
[ "$(clock_shell)" = xdg_shell ] || fail "the clock is a $(clock_shell) window, not a Wayland one"
read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"
[ "$W" -ge 199 ] && [ "$W" -le 201 ] || fail "the face is ${W}x${H}"
shot round "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP" || fail "the ${W}x${H} face at $X,$Y is not round"
pass "with $X_DISPLAY unreachable the clock came up on Wayland, a round ${W}-pixel face"
