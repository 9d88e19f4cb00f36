#!/usr/bin/env bash
# End-to-end tests of the Windows program under Wine: builds the portable zip (unless
# ROUNDCLOCK_DIST names a ready folder), runs every test script of this folder one after another
# (they share one Wine prefix) and ends with "N passed, M failed".
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
mkdir -p "$ROOT/build/e2e-wine"

if [ -z "${ROUNDCLOCK_DIST:-}" ]; then
    if ! "$ROOT/scripts/build-windows.sh" >"$ROOT/build/e2e-wine/build.log" 2>&1; then
        tail -n 30 "$ROOT/build/e2e-wine/build.log"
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
    timeout -k 10 300 bash "$test"
    case $? in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
if [ "$skipped" -gt 0 ]; then
    echo "$passed passed, $failed failed, $skipped skipped"
else
    echo "$passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
