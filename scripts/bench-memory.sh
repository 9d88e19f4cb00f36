#!/usr/bin/env bash
# bench-memory.sh [MINUTES]: the idle Linux clock under a virtual display for MINUTES (default 60),
# its resident memory printed once a minute, then the first and the last figure and the largest.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
./scripts/ensure-packages.sh xvfb x11-utils trayer
clock=build/dist/linux/roundclock
[ -x "$clock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
pid=""
tray=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$tray" ] && kill "$tray" 2>/dev/null
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
# A notification area for the icon, as on a desktop.
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
sleep 1

# A copy of the program's folder, so that nothing of this run is left in the build.
cp -r "$(dirname "$clock")" "$work/app"
"$work/app/roundclock" >/dev/null 2>&1 &
pid=$!
for minute in $(seq "$minutes"); do
  sleep 60
  kill -0 "$pid" 2>/dev/null || { echo "the clock ended after $minute minutes"; exit 1; }
  printf '%3d min  %6.1f MB\n' "$minute" "$(awk '/^VmRSS/ {print $2 / 1024}' "/proc/$pid/status")" | tee -a "$work/rss"
done
awk '{v[NR] = $3; if ($3 > m) m = $3} END {printf "first %.1f MB, last %.1f MB, largest %.1f MB\n", v[1], v[NR], m}' "$work/rss"
