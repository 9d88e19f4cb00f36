#!/usr/bin/env bash
# An X server that is named but cannot be reached (a DISPLAY left over from another session): the
# clock, started as a Wayland desktop starts it, comes up as its overlay all the same, round, with
# its icon.
. "$(dirname "$0")/lib/session.sh"
start_session fallback 1
X_DISPLAY=":$((RANDOM % 1000 + 5000))"  # no X server ever listens this high here
[ ! -e "/tmp/.X11-unix/X${X_DISPLAY#:}" ] || skip "an X server listens on $X_DISPLAY"
launch_clock overlay
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"
[ -z "$(program_in_tree)" ] || fail "sway manages the program's windows: $(program_in_tree)"
[ "$W" -ge 199 ] && [ "$W" -le 201 ] || fail "the face is ${W}x${H}"
shot round "$WORK/face.ppm" "$X" "$Y" "$W" "$H" "$BACKDROP" || fail "the ${W}x${H} face at $X,$Y is not round"
pass "with $X_DISPLAY unreachable the clock came up as an overlay, a round ${W}-pixel face"
