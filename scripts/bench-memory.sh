#!/usr/bin/env bash
# bench-memory.sh [MINUTES]: the idle Linux clock under a virtual display for MINUTES (default 60),
# its resident memory printed once a minute, then the first and the last figure and the largest.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
./scripts/ensure-packages.sh xvfb x11-utils trayer
clock=build/dist/linux/roundclock
[ -x "$clock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }

. scripts/lib/bench-desktop.sh

# A copy of the program's folder, so that nothing of this run is left in the build.
cp -r "$(dirname "$clock")" "$work/app"
"$work/app/roundclock" >/dev/null 2>&1 &
pid=$!
pids=("$pid")
for minute in $(seq "$minutes"); do
  sleep 60
  kill -0 "$pid" 2>/dev/null || { echo "the clock ended after $minute minutes"; exit 1; }
  printf '%3d min  %6.1f MB\n' "$minute" "$(awk '/^VmRSS/ {print $2 / 1024}' "/proc/$pid/status")" | tee -a "$work/rss"
done
awk '{v[NR] = $3; if ($3 > m) m = $3} END {printf "first %.1f MB, last %.1f MB, largest %.1f MB\n", v[1], v[NR], m}' "$work/rss"
