#!/usr/bin/env bash
# Sets up, builds and runs every test of RoundClock on a fresh Debian 12 machine: the unit tests,
# the simulator's scenarios and a day's soak (also under AddressSanitizer and
# UndefinedBehaviorSanitizer), a short fuzz run, the Linux program end to end on a real X display,
# under GNOME's compositor, on a sway session (as a layer-shell overlay and through XWayland), under
# KDE's (X11, and Wayland as an overlay and through XWayland) and Xfce's window managers and through
# a short soak of random user actions, its Debian package installed and run, and the Windows
# program end to end under Wine.
set -euo pipefail
cd "$(dirname "$0")"

# Every package list that exists; blank lines and # comments are skipped.
packages() {
  local lists=()
  for list in "$@"; do [ -f "$list" ] && lists+=("$list"); done
  sed -e 's/#.*//' "${lists[@]}" | xargs -r ./scripts/ensure-packages.sh
}
packages scripts/packages-build.txt tests/e2e/qt/packages.txt tests/e2e/gnome/packages.txt tests/e2e/wayland/packages.txt \
  tests/e2e/kwin/packages.txt tests/e2e/xfce/packages.txt tests/e2e/soak/packages.txt tests/e2e/wine/packages.txt \
  tests/e2e/package/packages.txt

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build

echo "== unit tests and scenarios"
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== the same under the sanitizers"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROUNDCLOCK_SANITIZE=ON -DROUNDCLOCK_QT=OFF >/dev/null
ninja -C build/sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/sanitize --output-on-failure -j"$(nproc)"

echo "== a short fuzz run (scripts/fuzz.sh alone runs ten minutes a fuzzer)"
./scripts/ensure-packages.sh clang libclang-rt-14-dev
scripts/fuzz.sh 20

if [ -x tests/e2e/qt/run.sh ]; then
  echo "== the Linux program end to end"
  tests/e2e/qt/run.sh
fi

if [ -x tests/e2e/gnome/run.sh ]; then
  echo "== the Linux program end to end under GNOME's compositor"
  tests/e2e/gnome/run.sh
fi

if [ -x tests/e2e/wayland/run.sh ]; then
  echo "== the Linux program end to end on a Wayland session (sway: overlays, and XWayland)"
  tests/e2e/wayland/run.sh
fi

if [ -x tests/e2e/kwin/run.sh ]; then
  echo "== the Linux program end to end under KDE's window manager (X11, and Wayland: overlays, and XWayland)"
  tests/e2e/kwin/run.sh
fi

if [ -x tests/e2e/xfce/run.sh ]; then
  echo "== the Linux program end to end under Xfce's window manager and panel"
  tests/e2e/xfce/run.sh
fi

if [ -x tests/e2e/soak/run.sh ]; then
  echo "== a short soak of random user actions on a real X desktop"
  tests/e2e/soak/run.sh
fi

echo "== the Debian package: made, linted, installed, run by an ordinary user, removed"
scripts/build-deb.sh
tests/e2e/package/run.sh

if [ -x scripts/build-windows.sh ]; then
  echo "== the Windows program"
  scripts/build-windows.sh
  if [ -x tests/e2e/wine/run.sh ]; then
    tests/e2e/wine/run.sh
  fi
fi
