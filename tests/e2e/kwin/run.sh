#!/usr/bin/env bash
# End-to-end tests of the Linux program under KDE's window manager: builds the ready-to-run folder
# (unless ROUNDCLOCK_DIST names one), runs the tests of tests/e2e/qt named in qt-tests.txt on
# kwin_x11 (each on an X server of its own, KWin compositing, trayer as the tray host), then this
# folder's own test scripts (the overlay on KWin on Wayland at scale 1, and once more at scale 2),
# and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-kwin" "the program" build_linux_program
export RC_WM=kwin_x11 E2E_WORK="$ROOT/build/e2e-kwin"
mapfile -t tests < <(suite_list "$SUITE_DIR/qt-tests.txt" ../qt; suite_scripts; echo "overlay.sh 2")
suite_run 180 "${tests[@]}"
