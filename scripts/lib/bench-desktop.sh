# Sourced by the benchmarks: a virtual display with a notification area, as on a desktop (without
# one the clock would also show its message that the icon has nowhere to go). Exports DISPLAY and
# sets `work`, a temporary folder. On exit it kills every process in `pids`, the notification area
# and the display, and removes `work`.
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
# Room for the clock's window (663 x 348 at 100 %) at 200 %, so that none of it is off the screen.
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
tray=""
pids=()
cleanup() {
  for p in "${pids[@]}" $tray; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
sleep 1
