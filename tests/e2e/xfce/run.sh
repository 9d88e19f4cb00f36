#!/usr/bin/env bash
# End-to-end tests of the Linux program under Xfce's window manager: builds the ready-to-run folder
# (unless ROUNDCLOCK_DIST names one), runs the tests of tests/e2e/qt named in qt-tests.txt on
# xfwm4 (each on an X server of its own, xfwm4 compositing, Xfce's panel holding the notification
# area), and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-xfce" "the program" build_linux_program
export RC_WM=xfwm4 E2E_WORK="$ROOT/build/e2e-xfce"
mapfile -t tests < <(suite_list "$SUITE_DIR/qt-tests.txt" ../qt; suite_scripts)
suite_run 180 "${tests[@]}"
