#!/usr/bin/env bash
# build-windows-setup.sh FOLDER ICON VERSION SETUP: the per-user setup of the Windows program, made
# from the portable folder FOLDER (as scripts/build-windows.sh lays it) with CPack's NSIS generator,
# written to SETUP; ICON may be "" (NSIS's own icon). The Wine tests make a second one of another
# version with it, to upgrade.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -eq 4 ] || { echo "usage: $0 FOLDER ICON VERSION SETUP" >&2; exit 2; }
command -v makensis >/dev/null 2>&1 || { echo "build-windows-setup: 'makensis' is missing (apt-get install nsis)" >&2; exit 1; }
folder="$(cd "$1" && pwd)" icon="${2:+$(realpath "$2")}" version="$3" setup="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/roundclock-setup.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cpack --config "$ROOT/packaging/windows/setup.cpack.cmake" -B "$work" -D CPACK_PACKAGE_VERSION="$version" \
    -D "CPACK_INSTALLED_DIRECTORIES=$folder;." -D CPACK_NSIS_MUI_ICON="$icon" -D CPACK_NSIS_MUI_UNIICON="$icon" \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
mkdir -p "$(dirname "$setup")"
mv "$work/roundclock-setup.exe" "$setup"
