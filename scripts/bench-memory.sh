#!/usr/bin/env bash
# bench-memory.sh [MINUTES]: the idle Linux clock alone under a virtual display for MINUTES (default
# 60), on copies of its own of the libraries xclock does not use (lone_clock in
# scripts/lib/bench-desktop.sh), so that it is measured as one clock on a desktop where no other
# program uses Qt. Its memory is printed once a minute (private dirty, private clean, PSS and
# RSS: see memory in the library), then the first, the last and the largest of each, and whether
# any other process mapped its Qt libraries meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
./scripts/ensure-packages.sh xvfb x11-apps x11-utils trayer
dist=build/dist/linux
[ -x "$dist/roundclock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }

. scripts/lib/bench-desktop.sh
# The program's folder copied too, so that nothing of this run is left in the build.
lone_clock "$dist"
env "${lone_env[@]}" "$lone" >/dev/null 2>&1 &
pid=$!
pids=("$pid")
own=0
for minute in $(seq "$minutes"); do
  sleep 60
  kill -0 "$pid" 2>/dev/null || { echo "the clock ended after $minute minutes"; exit 1; }
  read -r others _ < <(qt_mappers "$pid")
  [ "$others" -gt "$own" ] && own=$others
  read -r dirty clean pss rss < <(memory "$pid")
  printf '%3d min  dirty %6.1f MB  clean %6.1f MB  PSS %6.1f MB  RSS %6.1f MB\n' "$minute" "$dirty" "$clean" "$pss" \
    "$rss" | tee -a "$work/memory"
done
for column in dirty:4 clean:7 PSS:10 RSS:13; do
  awk -v name="${column%%:*}" -v c="${column#*:}" '{v[NR] = $c; if ($c > m) m = $c}
    END {printf "%s first %.1f MB, last %.1f MB, largest %.1f MB\n", name, v[1], v[NR], m}' "$work/memory"
done
if [ "$own" -eq 0 ]; then echo "no other process mapped the clock's Qt libraries"
else echo "warning: up to $own other processes mapped the clock's Qt libraries: these are not a lone clock's figures"; fi
