#!/usr/bin/env bash
# The short soak: builds the ready-to-run folder (unless ROUNDCLOCK_DIST names one) and runs 80
# random user actions with seed 1 on openbox (a few minutes), ending with "N passed, M failed".
# The long run is the same script with a bigger count: tests/e2e/soak/soak.sh 1000 7.
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-soak" "the program" build_linux_program
export E2E_WORK="$ROOT/build/e2e-soak"
suite_run 900 "soak.sh ${SOAK_COUNT:-80} ${SOAK_SEED:-1}"
