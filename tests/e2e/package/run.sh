#!/usr/bin/env bash
# End-to-end tests of the Debian package: what it holds and how it lints, then installed with
# apt-get, run by an ordinary user on a real X display, and removed. Makes the package first unless
# it is there (scripts/build-deb.sh). Installing needs root: through sudo when not root. The clock
# runs as the system user roundclock-test, made on first use and kept. The package is installed
# system-wide for the length of a test, so two runs on one machine must not overlap. Ends with
# "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

if [ "$(id -u)" != 0 ]; then exec sudo --preserve-env=ROUNDCLOCK_DEB "$0" "$@"; fi

if [ -z "${ROUNDCLOCK_DEB:-}" ] && ! compgen -G "$ROOT/build/dist/roundclock_*_amd64.deb" >/dev/null; then
    suite_prepare "$ROOT/build/e2e-package" "the package" "$ROOT/scripts/build-deb.sh"
fi
mapfile -t tests < <(suite_scripts)
suite_run 300 "${tests[@]}"
