#!/usr/bin/env bash
# End-to-end tests of the Windows program under Wine: builds the portable zip (unless
# ROUNDCLOCK_DIST names a ready folder), runs every test script of this folder one after another
# (they share one Wine prefix) and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-wine" "the Windows program" "$ROOT/scripts/build-windows.sh"
mapfile -t tests < <(suite_scripts)
suite_run 300 "${tests[@]}"
