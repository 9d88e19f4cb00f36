#!/usr/bin/env bash
# bench-idle.sh [SECONDS] [ROUNDS]: the idle Linux clock beside `xclock -update 1` under one virtual
# display with a notification area, at 100 % and then, in a run of its own, on a screen at 200 %
# (QT_SCALE_FACTOR=2, four times the pixels). In each run one clock and one xclock start and idle
# for SECONDS (default 60); no other process of the clock is alive, and the clock runs on copies of
# its own of the libraries xclock does not use (lone_clock in scripts/lib/bench-desktop.sh), so its
# memory is that of one clock on a desktop where no other program uses Qt. ROUNDS rounds (default
# 3) of both runs. Reports the medians of: CPU time per idle minute, wakeups per second (voluntary
# context switches of all threads), memory at the end (private dirty, private clean, PSS and RSS:
# see memory in the library), and the time from exec to the first window on screen; the ratio of
# the clock's figure to that of xclock in the same run, and of the clock at 200 % to the clock at
# 100 %; and how many other processes mapped the clock's Qt libraries during the runs.
#
# A third run of each round sets the clock on Wayland beside the clock on X: one clock on a headless
# sway session (with waybar's tray as its notification area), started as a Wayland desktop starts
# it, and one on the virtual X display, both on the same copies of the libraries, idle together for
# SECONDS. Reported: the medians of each one's CPU time and wakeups per idle minute, the ratio
# Wayland / X11, and how the clock showed on sway (a layer-shell overlay, a Wayland window, or an X
# window through XWayland). Only the clock is measured, not the compositor. SWAY_QT_PLATFORM, when
# set, is the clock's QT_QPA_PLATFORM on sway (wayland or xcb); ROUNDCLOCK_DIST, when set, is the
# ready-to-run folder measured (build/dist/linux by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rounds=${2:-3}
./scripts/ensure-packages.sh xvfb x11-apps x11-utils trayer sway xwayland waybar dbus qt6-wayland grim python3
dist=${ROUNDCLOCK_DIST:-build/dist/linux}
[ -x "$dist/roundclock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }
sway_env=()
[ -n "${SWAY_QT_PLATFORM:-}" ] && sway_env=(QT_QPA_PLATFORM="$SWAY_QT_PLATFORM")

. scripts/lib/bench-desktop.sh
lone_clock "$dist"
. scripts/lib/bench-sway.sh
start_sway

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

# record NAME PID C0 C1 S0 S1 START: one line of figures in $work/NAME.
record() {
  awk -v c=$(($4 - $3)) -v s=$(($6 - $5)) -v m="$(memory "$2")" -v st="$7" -v d="$seconds" \
    'BEGIN { printf "%.4f %.2f %s %d\n", c / 1e9 * 60 / d, s / d, m, st }' >> "$work/$1"
}

# run NAME [ENV...]: one clock (with ENV) and one xclock, started one after the other so that
# neither's start-up is slowed by the other's, then idle together: whatever else the machine does in
# the window, both bear it alike. Appends the clock's figures to $work/NAME and xclock's to
# $work/xclock-NAME; the most other processes seen mapping the clock's Qt (its copy) and the
# system's Qt to $work/mappers.
run() {
  local name=$1 xpid xstart cpid cstart xc0 xs0 xt0 cc0 cs0 ct0 xc1 xs1 xt1 cc1 cs1 ct1 own=0 system=0 o s
  shift
  read -r xpid xstart < <(launch env "${xclock_env[@]}" xclock -update 1)
  pids=("$xpid")
  read -r cpid cstart < <(launch env "${lone_env[@]}" "$@" "$lone")
  pids+=("$cpid")
  # The idle window begins once both have settled after their first paint.
  sleep 5
  read -r xc0 xs0 xt0 < <(stats "$xpid")
  read -r cc0 cs0 ct0 < <(stats "$cpid")
  for second in $(seq "$seconds"); do
    sleep 1
    # Who else maps Qt, looked at every ten seconds (the look itself costs the clock nothing).
    if [ $((second % 10)) -eq 0 ] || [ "$second" -eq "$seconds" ]; then
      read -r o s < <(qt_mappers "$cpid")
      [ "$o" -gt "$own" ] && own=$o
      [ "$s" != - ] && [ "$s" -gt "$system" ] && system=$s
    fi
  done
  read -r xc1 xs1 xt1 < <(stats "$xpid")
  read -r cc1 cs1 ct1 < <(stats "$cpid")
  [ "$ct0" = "$ct1" ] || echo "warning: the clock's threads changed during the window ($ct0 -> $ct1)" >&2
  record "xclock-$name" "$xpid" "$xc0" "$xc1" "$xs0" "$xs1" "$xstart"
  record "$name" "$cpid" "$cc0" "$cc1" "$cs0" "$cs1" "$cstart"
  echo "$name $own $system" >> "$work/mappers"
  kill "$xpid" "$cpid"
  wait "$xpid" "$cpid" 2>/dev/null || true
  pids=()
  # The server takes their windows down a moment after they exit; until it has, a new window
  # would not raise the count that launch waits on.
  for _ in $(seq 200); do [ "$(mapped)" -le "$desktop_windows" ] && break; sleep 0.05; done
}

# per_minute C0 C1 S0 S1: "CPU WAKEUPS" per idle minute, from two readings of stats.
per_minute() {
  awk -v c=$(($2 - $1)) -v s=$(($4 - $3)) -v d="$seconds" 'BEGIN { printf "%.4f %.1f\n", c / 1e9 * 60 / d, s * 60 / d }'
}

# on_wayland: one clock on sway and one on the virtual X display, the X one started first, then idle
# together for the same window. Appends "CPU WAKEUPS" per idle minute of each to $work/wayland and
# $work/x11, and how the one on sway showed to $work/shells.
on_wayland() {
  local xpid xstart xc0 xs0 xt0 wc0 ws0 wt0 xc1 xs1 xt1 wc1 ws1 wt1
  read -r xpid xstart < <(launch env "${lone_env[@]}" "$lone")
  pids=("$xpid")
  sway_clock "${sway_env[@]}"
  pids+=("$sway_pid")
  sleep 5
  sway_shell >> "$work/shells"
  read -r xc0 xs0 xt0 < <(stats "$xpid")
  read -r wc0 ws0 wt0 < <(stats "$sway_pid")
  sleep "$seconds"
  # A clock that ended during the window has no figures to give (the compositor gone takes the one
  # on sway with it).
  kill -0 "$xpid" 2>/dev/null || { echo "the clock on X ended during the window" >&2; exit 1; }
  kill -0 "$sway_pid" 2>/dev/null || { echo "the clock on sway ended during the window: $(tail -n 2 "$sway_dir/clock.log")" \
    "(sway's log: $(tail -n 2 "$sway_dir/sway.log"))" >&2; exit 1; }
  read -r xc1 xs1 xt1 < <(stats "$xpid")
  read -r wc1 ws1 wt1 < <(stats "$sway_pid")
  [ "$xt0" = "$xt1" ] || echo "warning: the X11 clock's threads changed during the window ($xt0 -> $xt1)" >&2
  [ "$wt0" = "$wt1" ] || echo "warning: the Wayland clock's threads changed during the window ($wt0 -> $wt1)" >&2
  per_minute "$xc0" "$xc1" "$xs0" "$xs1" >> "$work/x11"
  per_minute "$wc0" "$wc1" "$ws0" "$ws1" >> "$work/wayland"
  kill "$xpid" "$sway_pid"
  wait "$xpid" "$sway_pid" 2>/dev/null || true
  pids=()
  for _ in $(seq 200); do [ "$(mapped)" -le "$desktop_windows" ] && break; sleep 0.05; done
  sway_gone
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  run clock
  run dense QT_SCALE_FACTOR=2
  on_wayland
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
printf '\n%-30s %10s %8s %6s %12s %8s %6s %8s\n' "median of $rounds x ${seconds}s" "roundclock" "xclock" "ratio" \
  "clock 200 %" "xclock" "ratio" "to 100 %"
for row in "1:CPU seconds per idle minute" "2:wakeups per second" "3:private dirty (MB)" "4:private clean (MB)" \
  "5:proportional set, PSS (MB)" "6:resident set, RSS (MB)" "7:exec to first window (ms)"; do
  c=${row%%:*}; label=${row#*:}
  a=$(col clock "$c"); b=$(col xclock-clock "$c"); d=$(col dense "$c"); e=$(col xclock-dense "$c")
  printf '%-30s %10s %8s %6s %12s %8s %6s %8s\n' "$label" "$a" "$b" "$(ratio "$a" "$b")" "$d" "$e" "$(ratio "$d" "$e")" \
    "$(ratio "$d" "$a")"
done
own=$(awk '$2 > m {m = $2} END {print m + 0}' "$work/mappers")
system=$(awk '$3 > m {m = $3} END {print m + 0}' "$work/mappers")
echo
if [ "$own" -eq 0 ]; then
  echo "no other process mapped the clock's Qt libraries during the runs"
else
  echo "warning: up to $own other processes mapped the clock's Qt libraries during a run: its figures are not those of a lone clock"
fi
echo "(the system's own Qt libraries were mapped by up to $system processes meanwhile; the clock ran on copies)"

echo
printf '%-30s %12s %14s %12s\n' "median of $rounds x ${seconds}s" "clock on X11" "clock on sway" "Wayland/X11"
for row in "1:CPU seconds per idle minute" "2:wakeups per minute"; do
  c=${row%%:*}; label=${row#*:}
  a=$(col x11 "$c"); b=$(col wayland "$c")
  printf '%-30s %12s %14s %12s\n' "$label" "$a" "$b" "$(ratio "$b" "$a")"
done
echo "each round, X11 / sway: $(paste -d' ' "$work/x11" "$work/wayland" | awk '{printf "%s%s / %s s, %s / %s wakeups", (NR > 1 ? "; " : ""), $1, $3, $2, $4}')"
echo "the clock on sway showed as: $(sort "$work/shells" | uniq -c | awk -v n="$rounds" '{printf "%s%s in %d of %d rounds", (NR > 1 ? "; " : ""), $2, $1, n}')"
