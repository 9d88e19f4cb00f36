#!/usr/bin/env bash
# End-to-end tests of the Linux program under GNOME's compositor: builds the ready-to-run folder
# (unless ROUNDCLOCK_DIST names one), runs every test script of this folder one after another, each
# in a session of its own (a bus, headless mutter and its XWayland; started and stopped by the
# test), and ends with "N passed, M failed".
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
LOGS="$ROOT/build/e2e-gnome"
mkdir -p "$LOGS"

if [ -z "${ROUNDCLOCK_DIST:-}" ]; then
    if ! { [ -f "$ROOT/build/build.ninja" ] || cmake -S "$ROOT" -B "$ROOT/build" -G Ninja; } >"$LOGS/build.log" 2>&1 ||
        ! ninja -C "$ROOT/build" roundclock >>"$LOGS/build.log" 2>&1; then
        tail -n 30 "$LOGS/build.log"
        echo "FAIL build: the program could not be built"
        echo "0 passed, 1 failed"
        exit 1
    fi
fi

passed=0
failed=0
skipped=0
for test in "$HERE"/*.sh; do
    [ "$(basename "$test")" = run.sh ] && continue
    # Each test bounds its own waits; this bound only catches a test that hangs regardless.
    timeout -k 10 120 bash "$test"
    case $? in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    124 | 137) echo "FAIL $(basename "$test" .sh): did not end within 120 s"; failed=$((failed + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
if [ "$skipped" -gt 0 ]; then
    echo "$passed passed, $failed failed, $skipped skipped"
else
    echo "$passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
