#!/usr/bin/env bash
# bench-idle.sh [SECONDS] [ROUNDS]: the idle Linux clock side by side with `xclock -update 1` under
# one virtual display with a notification area, and the same clock on a screen at 200 %
# (QT_SCALE_FACTOR=2, four times the pixels), all idle at the same time for SECONDS (default 60),
# ROUNDS rounds (default 3). Reports the medians of: CPU time per idle minute, wakeups per second
# (voluntary context switches of all threads), memory at the end (private, proportional and
# resident: see memory below), and the time from exec to the first window on screen; the ratio of
# the clock's figure to xclock's, and of the clock at 200 % to the clock at 100 %.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rounds=${2:-3}
./scripts/ensure-packages.sh xvfb x11-apps x11-utils trayer
clock=build/dist/linux/roundclock
[ -x "$clock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }

. scripts/lib/bench-desktop.sh

mapped() { xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true; }
desktop_windows=$(mapped)

# launch COMMAND...: starts it, waits for its first window (a new top-level window on screen) and
# prints "PID MILLISECONDS" (from exec to that window).
launch() {
  local before t0 pid
  before=$(mapped)
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  while [ "$(mapped)" -le "$before" ]; do sleep 0.005; done
  echo "$pid $((($(date +%s%N) - t0) / 1000000))"
}

# stats PID: "CPU_NS SWITCHES THREADS". CPU time from the scheduler's own account of each thread, in
# nanoseconds (the tick-counted times of /proc/PID/stat come in hundredths of a second, a sixth of
# what xclock uses in a minute). A thread that ends inside the window would take its time with it,
# so the thread set is returned to be compared.
stats() {
  local cpu sw
  cpu=$(cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}')
  sw=$(cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}')
  echo "$cpu $sw $(ls /proc/"$1"/task | sort | tr '\n' ,)"
}

# memory PID: "USS PSS RSS" in MB. Private memory (pages no other process maps) is what the program
# alone costs the machine; the proportional set adds its share of the pages it shares, such as the
# libraries it has in common with other programs; the resident set counts every shared page whole.
memory() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
       END {printf "%.1f %.1f %.1f\n", u / 1024, p / 1024, r / 1024}' "/proc/$1/smaps_rollup"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  # The two start one after the other, so that neither's start-up is slowed by the other's, and
  # then idle together: whatever else the machine does in the window, both bear it alike.
  read -r xpid xstart < <(launch xclock -update 1)
  pids=("$xpid")
  read -r cpid cstart < <(launch "$clock")
  pids+=("$cpid")
  # A runtime folder of its own: in the clock's folder a later start would hand over to the first.
  mkdir -p -m 700 "$work/runtime-200"
  read -r dpid dstart < <(launch env QT_SCALE_FACTOR=2 XDG_RUNTIME_DIR="$work/runtime-200" "$clock")
  pids+=("$dpid")
  # The idle window begins once both have settled after their first paint.
  sleep 5
  read -r xc0 xs0 xt0 < <(stats "$xpid")
  read -r cc0 cs0 ct0 < <(stats "$cpid")
  read -r dc0 ds0 dt0 < <(stats "$dpid")
  sleep "$seconds"
  read -r xc1 xs1 xt1 < <(stats "$xpid")
  read -r cc1 cs1 ct1 < <(stats "$cpid")
  read -r dc1 ds1 dt1 < <(stats "$dpid")
  [ "$ct0" = "$ct1" ] || echo "warning: the clock's threads changed during the window ($ct0 -> $ct1)" >&2
  [ "$dt0" = "$dt1" ] || echo "warning: the clock at 200 %'s threads changed during the window ($dt0 -> $dt1)" >&2
  for side in "xclock $xpid $xc0 $xc1 $xs0 $xs1 $xstart" "roundclock $cpid $cc0 $cc1 $cs0 $cs1 $cstart" \
    "dense $dpid $dc0 $dc1 $ds0 $ds1 $dstart"; do
    read -r name pid c0 c1 s0 s1 start <<<"$side"
    awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v m="$(memory "$pid")" -v st="$start" -v d="$seconds" \
      'BEGIN { printf "%.4f %.2f %s %d\n", c / 1e9 * 60 / d, s / d, m, st }' >> "$work/$name"
  done
  kill "$xpid" "$cpid" "$dpid"
  wait "$xpid" "$cpid" "$dpid" 2>/dev/null || true
  pids=()
  # The server takes their windows down a moment after they exit; until it has, a new window
  # would not raise the count that launch waits on.
  for _ in $(seq 200); do [ "$(mapped)" -le "$desktop_windows" ] && break; sleep 0.05; done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
printf '\n%-30s %14s %16s %8s %16s %8s\n' "median of $rounds x ${seconds}s" "roundclock" "xclock -update 1" "ratio" \
  "roundclock 200 %" "to 100 %"
for row in "1:CPU seconds per idle minute" "2:wakeups per second" "3:private memory, USS (MB)" "4:proportional set, PSS (MB)" \
  "5:resident set, RSS (MB)" "6:exec to first window (ms)"; do
  c=${row%%:*}; label=${row#*:}
  a=$(col roundclock "$c"); b=$(col xclock "$c"); d=$(col dense "$c")
  printf '%-30s %14s %16s %8s %16s %8s\n' "$label" "$a" "$b" "$(ratio "$a" "$b")" "$d" "$(ratio "$d" "$a")"
done
