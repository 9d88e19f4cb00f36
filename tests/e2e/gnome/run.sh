#!/usr/bin/env bash
# End-to-end tests of the Linux program under GNOME's compositor: builds the ready-to-run folder
# (unless ROUNDCLOCK_DIST names one), runs every test script of this folder one after another, each
# in a session of its own (a bus, headless mutter and its XWayland; started and stopped by the
# test), and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-gnome" "the program" build_linux_program
mapfile -t tests < <(suite_scripts)
suite_run 120 "${tests[@]}"
