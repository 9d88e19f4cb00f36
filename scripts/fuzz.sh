#!/usr/bin/env bash
# The long fuzz run: builds the libFuzzer fuzzers with Clang (AddressSanitizer and
# UndefinedBehaviorSanitizer inside) and runs each for SECONDS (600 by default) on a copy of its
# committed seed corpus, so that the committed corpus stays as it is.
#
#   scripts/fuzz.sh [SECONDS] [--merge]
#
# --merge adds to fuzz/corpus/NAME/ up to 16 of the new inputs that reach code the seeds did not
# (libFuzzer's -merge=1 picks them; the smallest are kept so that the corpus stays small). A finding is written to build/fuzz/artifacts/ and makes the script exit non-zero.
# FUZZ_BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
merge=0
for arg in "$@"; do
  case "$arg" in
    --merge) merge=1 ;;
    ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [--merge]" >&2; exit 2 ;;
    *) seconds=$arg ;;
  esac
done

build=${FUZZ_BUILD_DIR:-build/fuzz}
fuzzers=(settings_reader dialog_filter region)

echo "== build ($build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DROUNDCLOCK_FUZZ=ON -DROUNDCLOCK_QT=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" "${fuzzers[@]/%/_fuzz}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"

passed=0
failed=0
for name in "${fuzzers[@]}"; do
  echo "== $name: ${seconds}s"
  corpus="$work/$name"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  log="$build/artifacts/$name.log"
  status=0
  # A single input that takes 10 s or 2 GiB is a finding too: the code must stay bounded.
  "$build/bin/${name}_fuzz" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" >"$log" 2>&1 || status=$?

  # A run that ended on a finding may lack some of these lines.
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1 || true)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  inputs=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")
  speed=$(sed -n 's/.* exec\/s: \([0-9]*\).*/\1/p' <<<"$last")
  summary="${runs:-?} runs, ${speed:-?} exec/s, coverage ${cov:-?} edges ${features:-?} features, corpus ${inputs:-?} inputs"
  if [ "$status" -eq 0 ]; then
    echo "$name: passed: $summary"
    passed=$((passed + 1))
  else
    echo "$name: FAILED (exit $status): $summary"
    grep -E '_fuzz: |ERROR: |SUMMARY: |Test unit written to' "$log" | head -8 | sed 's/^/  /' || true
    echo "  full log: $log"
    failed=$((failed + 1))
  fi

  if [ "$merge" -eq 1 ] && [ "$status" -eq 0 ]; then
    staged="$work/$name-merged"
    mkdir -p "$staged"
    cp fuzz/corpus/"$name"/* "$staged"/
    "$build/bin/${name}_fuzz" -merge=1 "$staged" "$corpus" >"$build/artifacts/$name-merge.log" 2>&1
    added=0
    while read -r file; do
      [ -e fuzz/corpus/"$name"/"$file" ] && continue
      cp "$staged/$file" fuzz/corpus/"$name"/
      added=$((added + 1))
      [ "$added" -ge 16 ] && break
    done < <(ls -S -r "$staged")
    echo "  merged: $added new seed inputs"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
