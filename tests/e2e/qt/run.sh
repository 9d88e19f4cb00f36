#!/usr/bin/env bash
# End-to-end tests of the Linux program on a real X display: builds the ready-to-run folder
# (unless ROUNDCLOCK_DIST names one), runs every test script of this folder one after another, each
# on a desktop of its own (an X server, openbox, trayer, PulseAudio with a null sink; started and
# stopped by the test), and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-qt" "the program" build_linux_program
mapfile -t tests < <(suite_scripts)
suite_run 120 "${tests[@]}"
