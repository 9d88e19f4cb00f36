# Sourced by the tests of this folder: the package under test and the verdicts.
PACKAGE_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGE_ROOT="$(cd "$PACKAGE_E2E_DIR/../../.." && pwd)"
DEB="${ROUNDCLOCK_DEB:-$(ls "$PACKAGE_ROOT"/build/dist/roundclock_*_amd64.deb 2>/dev/null | tail -n 1)}"
