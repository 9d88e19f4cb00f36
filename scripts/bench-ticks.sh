#!/usr/bin/env bash
# The cost of one tick of the idle clock, on the virtual backend: the share of the face repainted,
# and the instructions of the program's own logic per tick, counted by callgrind over an hour of
# simulated ticks (drawing switched off, so what is counted is the program, not the rasteriser).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/ensure-packages.sh valgrind cmake ninja-build g++ libgtest-dev libstb-dev
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DROUNDCLOCK_QT=OFF >/dev/null
ninja -C build/bench tick_cost >/dev/null

echo "== repaint share, one minute with drawing"
build/bench/bin/tick_cost 1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "== instructions per tick, one hour of ticks"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg" build/bench/bin/tick_cost 60 --no-drawing \
  2>"$out/log" | grep ticks
total=$(grep -E '^totals:' "$out/cg" | awk '{print $2}')
echo "instructions in the hour: $total"
echo "instructions per tick: $((total / 3600))"
