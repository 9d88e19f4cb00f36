#!/usr/bin/env bash
# End-to-end tests of the Linux program on a Wayland session (sway, headless): builds the
# ready-to-run folder (unless ROUNDCLOCK_DIST names one), runs each test of the table below on a
# session of its own, and ends with "N passed, M failed".
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
LOGS="$ROOT/build/e2e-wayland"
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

# Each test and its arguments: the clock through XWayland and natively, at scale 1 and 2; the
# icon's activation and waybar's own menu of it, through XWayland and natively; Wayland when the X
# server named is not there; Wayland without a notification area.
TESTS=(
    "clock.sh x11 1"
    "clock.sh x11 2"
    "clock.sh wayland 1"
    "clock.sh wayland 2"
    "activate.sh x11"
    "activate.sh wayland"
    "host_menu.sh x11"
    "host_menu.sh wayland"
    "fallback.sh"
    "no_host.sh"
)

passed=0
failed=0
skipped=0
for test in "${TESTS[@]}"; do
    read -r -a words <<<"$test"
    # Each test bounds its own waits; this bound only catches a test that hangs regardless.
    timeout -k 10 120 bash "$HERE/${words[0]}" "${words[@]:1}"
    case $? in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    124 | 137) echo "FAIL $test: did not end within 120 s"; failed=$((failed + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
if [ "$skipped" -gt 0 ]; then
    echo "$passed passed, $failed failed, $skipped skipped"
else
    echo "$passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
