#!/usr/bin/env bash
# bench-idle.sh [SECONDS] [ROUNDS]: the idle Linux clock side by side with `xclock -update 1` under
# the same virtual display, SECONDS each (default 60), ROUNDS rounds (default 3), alternating.
# Reports the medians of: CPU time per idle minute, wakeups per second (voluntary context switches
# of all threads), resident memory at the end, and the time from exec to the first window on screen.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rounds=${2:-3}
./scripts/ensure-packages.sh xvfb x11-apps x11-utils
clock=build/dist/linux/roundclock
[ -x "$clock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

mapped() { xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true; }
ticks=$(getconf CLK_TCK)

# measure NAME COMMAND...: one run; appends "cpu_per_min wakeups_per_s rss_mb start_ms" to $work/NAME
measure() {
  local name=$1; shift
  local before t0 t1 pid
  before=$(mapped)
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # The first window on screen: a new viewable top-level window.
  while [ "$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x')" -le "$before" ]; do sleep 0.005; done
  t1=$(date +%s%N)
  sleep 2  # let start-up settle before the idle window
  local cpu0 sw0 cpu1 sw1
  read_stats() {
    local cpu sw
    cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sw=$(cat /proc/$pid/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}')
    echo "$cpu $sw"
  }
  read -r cpu0 sw0 < <(read_stats)
  sleep "$seconds"
  read -r cpu1 sw1 < <(read_stats)
  local rss
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v c=$((cpu1 - cpu0)) -v s=$((sw1 - sw0)) -v r="$rss" -v st=$(((t1 - t0) / 1000000)) -v d="$seconds" -v hz="$ticks" \
    'BEGIN { printf "%.3f %.2f %.1f %d\n", c / hz * 60 / d, s / d, r / 1024, st }' >> "$work/$name"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  measure xclock xclock -update 1
  measure roundclock "$clock"
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
printf '\n%-28s %14s %14s %8s\n' "median of $rounds x ${seconds}s" "roundclock" "xclock -update 1" "ratio"
for row in "1:CPU seconds per idle minute" "2:wakeups per second" "3:resident memory (MB)" "4:exec to first window (ms)"; do
  c=${row%%:*}; label=${row#*:}
  a=$(col roundclock "$c"); b=$(col xclock "$c")
  printf '%-28s %14s %14s %8s\n' "$label" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
done
