#!/usr/bin/env bash
# Builds the Windows program, its portable zip and its setup:
#   build/host-tools   native build of the tools that make the icon, the sounds and the skins
#   build/win32        roundclock.exe, cross-built with mingw-w64
#   build/dist/windows RoundClock/ with roundclock.exe, Signal.wav, Alarm.wav and Skin/
#   build/dist/roundclock-windows.zip
#   build/dist/roundclock-setup.exe   the same folder as a per-user setup (CPack's NSIS generator)
# Safe to run again: every step rebuilds only what changed and the dist folder is laid anew.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
HOST="$BUILD/host-tools"
CROSS="$BUILD/win32"
GEN="$BUILD/win32-gen"
DIST="$BUILD/dist/windows"
APP="$DIST/RoundClock"
ZIP="$BUILD/dist/roundclock-windows.zip"
SETUP="$BUILD/dist/roundclock-setup.exe"
JOBS="${JOBS:-$(nproc)}"

say() { printf '==> %s\n' "$*"; }
need() { command -v "$1" >/dev/null 2>&1 || { echo "build-windows: '$1' is missing (apt-get install $2)" >&2; exit 1; }; }

need cmake cmake
need ninja ninja-build
need c++ g++
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
need zip zip
need makensis nsis

# Host tools. A tool that the project's CMake files define is built by them; otherwise it is one
# folder of sources under tools/ linked against the portable core.
say "host tools ($HOST)"
cmake -S "$ROOT" -B "$HOST" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROUNDCLOCK_TESTS=OFF -DROUNDCLOCK_QT=OFF >/dev/null
cmake --build "$HOST" --target roundclock_core -j "$JOBS"
mkdir -p "$HOST/bin"
host_tool() {
    local name="$1"
    if ninja -C "$HOST" -t targets all 2>/dev/null | grep -q "^$name:"; then
        cmake --build "$HOST" --target "$name" -j "$JOBS" >/dev/null
        find "$HOST" -type f -name "$name" -perm -u+x | head -n 1
        return
    fi
    [ -d "$ROOT/tools/$name" ] || return 0
    local out="$HOST/bin/$name" sources
    sources=("$ROOT/tools/$name"/*.cpp)
    if [ ! -x "$out" ] || [ -n "$(find "$ROOT/tools/$name" "$HOST/libroundclock_core.a" -newer "$out" -print -quit)" ]; then
        c++ -std=c++20 -O2 -Wall -Wextra -I"$ROOT" "${sources[@]}" "$HOST/libroundclock_core.a" -o "$out"
    fi
    echo "$out"
}
ICOGEN="$(host_tool icogen)"
WAVGEN="$(host_tool wavgen)"
SKINGEN="$(host_tool skingen)"
[ -n "$ICOGEN" ] || { echo "build-windows: tools/icogen is missing" >&2; exit 1; }

say "icon ($GEN/roundclock.ico)"
mkdir -p "$GEN"
"$ICOGEN" "$GEN/roundclock.ico.new" >/dev/null
# Replaced only when it changed, so an unchanged icon does not relink the program.
if cmp -s "$GEN/roundclock.ico.new" "$GEN/roundclock.ico"; then rm "$GEN/roundclock.ico.new"; else mv "$GEN/roundclock.ico.new" "$GEN/roundclock.ico"; fi

say "roundclock.exe ($CROSS)"
cmake -S "$ROOT" -B "$CROSS" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DROUNDCLOCK_TESTS=OFF -DROUNDCLOCK_ICON_DIR="$GEN" >/dev/null
cmake --build "$CROSS" --target roundclock -j "$JOBS"

say "portable folder ($APP)"
rm -rf "$DIST"
mkdir -p "$APP/Skin"
x86_64-w64-mingw32-strip -o "$APP/roundclock.exe" "$CROSS/bin/roundclock.exe"
if [ -n "$WAVGEN" ]; then
    "$WAVGEN" "$APP"
else
    echo "build-windows: warning: tools/wavgen is missing; the zip has no Signal.wav or Alarm.wav" >&2
fi
if [ -n "$SKINGEN" ]; then
    "$SKINGEN" "$APP/Skin"
else
    echo "build-windows: warning: tools/skingen is missing; the zip has no skins" >&2
fi

say "zip ($ZIP)"
rm -f "$ZIP"
(cd "$DIST" && zip -q -r -X "$ZIP" RoundClock)
ls -l "$ZIP"

say "setup ($SETUP)"
VERSION="$(sed -n 's/^project(RoundClock VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
"$ROOT/scripts/build-windows-setup.sh" "$APP" "$GEN/roundclock.ico" "$VERSION" "$SETUP"
ls -l "$SETUP"
