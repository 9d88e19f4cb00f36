#!/usr/bin/env bash
# Sets up, builds and runs the clock. On a desktop it starts the clock and returns when you close it
# (the hover bar's close button, or "Затваряне" in the notification icon's menu). Without a display
# it starts a virtual one, lets the clock run a few seconds and saves a screenshot to
# build/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")"

sed -e 's/#.*//' scripts/packages-build.txt tests/e2e/qt/packages.txt | xargs -r ./scripts/ensure-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build roundclock
clock=build/dist/linux/roundclock

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$clock"
fi

echo "No display: running the clock on a virtual one for a few seconds."
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x640x24 -noreset -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
xsetroot -solid "#3a6ea5"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
trayer --edge top --align right --widthtype request --height 24 --transparent false >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
"$clock" >/dev/null 2>&1 &
pids+=($!)
sleep 4
import -window root build/screenshot.png
echo "The clock ran; its screenshot is in build/screenshot.png"
