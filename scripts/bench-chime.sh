#!/usr/bin/env bash
# bench-chime.sh [ROUNDS]: what the first sound costs a lone clock. The idle Linux clock, alone on
# copies of its own of the libraries xclock does not use (lone_clock in scripts/lib/bench-desktop.sh),
# starts with a faked time of 10:14:50 beside a sound server that plays into a null sink; its memory
# (private dirty, private clean, PSS and RSS: see memory in the library) is read at 10:14:58, before
# the quarter-hour chime loads the sound module, and again at 10:15:20, once the chime has played.
# Each reading also counts the clock's mappings of the sound module, Qt Multimedia, the sound
# server's client, Qt Network and Kerberos. ROUNDS rounds (default 3), each with a fresh clock and
# settings of its own; prints the medians and the difference.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
./scripts/ensure-packages.sh xvfb x11-utils trayer libfaketime pulseaudio pulseaudio-utils sox
dist=build/dist/linux
[ -x "$dist/roundclock" ] || { echo "build the program first (./test.sh or ./run.sh)"; exit 2; }
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

. scripts/lib/bench-desktop.sh
lone_clock "$dist"

export PULSE_SERVER="unix:$work/runtime/sound"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --log-target=file:"$work/pulse.log" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/runtime/sound" \
  -L "module-null-sink sink_name=benchnull" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
pactl set-default-sink benchnull
parec -d benchnull.monitor --format=s16le --rate=44100 --channels=1 >"$work/sound.raw" 2>/dev/null &
pids+=($!)

# libraries PID: "MODULE MULTIMEDIA PULSE NETWORK KERBEROS", how many files of each the clock maps.
libraries() {
  local files
  files=$(awk '$6 ~ /^\// {print $6}' "/proc/$1/maps" | sort -u)
  for pattern in 'roundclock-sound' 'libQt6Multimedia' 'libpulse' 'libQt6Network' 'libkrb5|libgssapi'; do
    grep -cE "$pattern" <<<"$files" || true
  done | tr '\n' ' '
}

# at SECONDS: sleeps until SECONDS after the clock's start ($t0, nanoseconds).
at() { sleep "$(awk -v t="$(( $1 * 1000000000 - ($(date +%s%N) - t0) ))" 'BEGIN {print (t > 0) ? t / 1e9 : 0}')"; }

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  home="$work/home$round"
  mkdir -p "$home"
  t0=$(date +%s%N)
  env "${lone_env[@]}" HOME="$home" XDG_CONFIG_HOME="$home/.config" LD_PRELOAD="$faketime_lib" \
    FAKETIME="@2026-01-01 10:14:50" FAKETIME_DONT_FAKE_MONOTONIC=1 "$lone" >"$work/clock.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  at 8
  before_bytes=$(stat -c %s "$work/sound.raw")
  echo "$(memory "$pid") $(libraries "$pid")" >>"$work/before"
  at 30
  echo "$(memory "$pid") $(libraries "$pid")" >>"$work/after"
  # Whether the chime reached the sink: its loudest sample since the first reading.
  peak=$(tail -c +"$((before_bytes + 1))" "$work/sound.raw" |
    sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}')
  echo "  the chime's peak in the null sink: ${peak:-none}"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  unset 'pids[-1]'
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
printf '\n%-32s %14s %14s %8s\n' "median of $rounds" "before chime" "after chime" "added"
for row in "1:private dirty (MB)" "2:private clean (MB)" "3:proportional set, PSS (MB)" "4:resident set, RSS (MB)"; do
  c=${row%%:*}; a=$(col before "$c"); b=$(col after "$c")
  printf '%-32s %14s %14s %8s\n' "${row#*:}" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%+.1f", b - a}')"
done
for row in "5:sound module" "6:Qt Multimedia" "7:sound server client" "8:Qt Network" "9:Kerberos"; do
  c=${row%%:*}
  printf '%-32s %14s %14s\n' "${row#*:} (files mapped)" "$(col before "$c")" "$(col after "$c")"
done
