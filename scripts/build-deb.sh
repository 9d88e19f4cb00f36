#!/usr/bin/env bash
# Builds the Linux program and makes its Debian package, build/dist/roundclock_<version>_amd64.deb
# (cmake/deb.cmake), then checks it with lintian: an error fails the build, the warnings left are
# listed in README.
# Safe to run again: the build is incremental and the package is made anew.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

need() { command -v "$1" >/dev/null 2>&1 || { echo "build-deb: '$1' is missing (apt-get install $2)" >&2; exit 1; }; }
need cmake cmake
need ninja ninja-build
need dpkg-shlibdeps dpkg-dev
need lintian lintian

[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$BUILD" roundclock
grep -q 'set(CPACK_GENERATOR "DEB")' "$BUILD/CPackConfig.cmake" 2>/dev/null ||
    { echo "build-deb: no package rules in $BUILD (is Qt 6 installed?)" >&2; exit 1; }

version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")"
deb="$BUILD/dist/roundclock_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$BUILD" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
[ -f "$deb" ] || { echo "build-deb: cpack made no $deb" >&2; exit 1; }

echo "lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb"
