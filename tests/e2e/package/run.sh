#!/usr/bin/env bash
# End-to-end tests of the Debian package: what it holds and how it lints, then installed with
# apt-get, run by an ordinary user on a real X display, and removed. Makes the package first unless
# it is there (scripts/build-deb.sh). Installing needs root: through sudo when not root. The clock
# runs as the system user roundclock-test, made on first use and kept. The package is installed
# system-wide for the length of a test, so two runs on one machine must not overlap. Ends with
# "N passed, M failed".
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../../.." && pwd)"
LOGS="$ROOT/build/e2e-package"
mkdir -p "$LOGS"

if [ "$(id -u)" != 0 ]; then exec sudo --preserve-env=ROUNDCLOCK_DEB "$0" "$@"; fi

if [ -z "${ROUNDCLOCK_DEB:-}" ] && ! compgen -G "$ROOT/build/dist/roundclock_*_amd64.deb" >/dev/null; then
    if ! "$ROOT/scripts/build-deb.sh" >"$LOGS/build.log" 2>&1; then
        tail -n 30 "$LOGS/build.log"
        echo "FAIL build: the package could not be made"
        echo "0 passed, 1 failed"
        exit 1
    fi
fi

passed=0
failed=0
for test in "$HERE"/*.sh; do
    [ "$(basename "$test")" = run.sh ] && continue
    timeout -k 10 300 bash "$test"
    case $? in
    0) passed=$((passed + 1)) ;;
    124 | 137) echo "FAIL $(basename "$test" .sh): did not end within 300 s"; failed=$((failed + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
