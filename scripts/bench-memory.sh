#!/usr/bin/env bash
# bench-memory.sh [MINUTES]: the idle Linux clock under a virtual display for MINUTES (default 60),
# its memory printed once a minute (private, proportional and resident set), then the first, the
# last and the largest of each.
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
  # Private pages are the program's alone; the proportional set adds its share of shared ones.
  awk -v min="$minute" '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
       END {printf "%3d min  USS %6.1f MB  PSS %6.1f MB  RSS %6.1f MB\n", min, u / 1024, p / 1024, r / 1024}' \
    "/proc/$pid/smaps_rollup" | tee -a "$work/memory"
done
for column in USS:4 PSS:7 RSS:10; do
  awk -v name="${column%%:*}" -v c="${column#*:}" '{v[NR] = $c; if ($c > m) m = $c}
    END {printf "%s first %.1f MB, last %.1f MB, largest %.1f MB\n", name, v[1], v[NR], m}' "$work/memory"
done
