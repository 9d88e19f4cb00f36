# Sourced by the idle benchmark after bench-desktop.sh: a Wayland desktop beside the virtual X
# display, a headless sway with a session bus and waybar, whose tray is the StatusNotifierItem host
# (the notification area a clock finds there). sway refuses to run as root, so a root caller runs
# the session and the clock in it as nobody; the clock is measured from outside all the same.
#
#   start_sway             the session, in $work/sway, with its own sockets
#   sway_clock ENV...      starts a copy of the lone clock ($work/app) in the session, as a Wayland
#                          desktop starts it (XDG_SESSION_TYPE=wayland, both displays named), on the
#                          same copies of the libraries as the clock on X; ENV is added (for
#                          instance QT_QPA_PLATFORM=wayland); waits until it shows; sets sway_pid
#   sway_shell             how the clock shows on sway: xwayland, xdg_shell, or overlay (on the
#                          screen but in no window list, as a layer-shell surface is)
#
# Every wait is bounded; the session ends with the benchmark.

sway_dir="$work/sway"
sway_run="$sway_dir/run"
sway_pids=()
sway_backdrop="255 0 255"  # a colour no face shows
sway_bar=30                # waybar's height in logical pixels, at the top

sway_stop() {
  for p in "${sway_pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap 'sway_stop; cleanup' EXIT

# sway_cmd COMMAND...: sets CMD to COMMAND as the session's user, with the session's environment
# only (sway takes an empty SWAYSOCK for its socket's path, so only what exists so far is named).
# Each program of the chain execs the next, so a CMD started in the background is COMMAND itself.
sway_cmd() {
  local drop=() session=()
  [ "$(id -u)" = 0 ] && drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  [ -n "${sway_bus:-}" ] && session+=(DBUS_SESSION_BUS_ADDRESS="$sway_bus")
  [ -n "${sway_wayland:-}" ] && session+=(WAYLAND_DISPLAY="$sway_wayland")
  [ -n "${sway_socket:-}" ] && session+=(SWAYSOCK="$sway_socket")
  [ -n "${sway_x:-}" ] && session+=(DISPLAY="$sway_x")
  CMD=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$sway_dir" LANG=C.UTF-8 XDG_RUNTIME_DIR="$sway_run"
    "${session[@]}" "${drop[@]}" "$@")
}

sway_user() {
  sway_cmd "$@"
  "${CMD[@]}"
}

# sway_start COMMAND...: COMMAND in the background as the session's user; the session ends it.
sway_start() {
  sway_cmd "$@"
  "${CMD[@]}" &
  sway_pids+=("$!")
}

# sway_wait SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false after SECONDS.
sway_wait() {
  local deadline=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

start_sway() {
  # The session's user reaches its folder and the clock's library copies through $work.
  chmod 711 "$work"
  mkdir -p "$sway_dir"
  mkdir -m 700 "$sway_run"
  cat >"$sway_dir/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution 1920x1200 scale 1 bg #ff00ff solid_color
default_border none
floating_minimum_size 1 x 1
exec waybar -c $sway_dir/waybar.json -s $sway_dir/waybar.css >$sway_dir/waybar.log 2>&1
exec echo "\$DISPLAY" >$sway_dir/display
EOF
  echo "{\"layer\": \"top\", \"height\": $sway_bar, \"modules-right\": [\"tray\"], \"tray\": {\"icon-size\": 20}}" \
    >"$sway_dir/waybar.json"
  echo '* { font-size: 12px; }' >"$sway_dir/waybar.css"
  [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$sway_dir"

  sway_start dbus-daemon --session --nofork --print-address=3 3>"$sway_dir/bus" >/dev/null 2>&1
  sway_wait 5 test -s "$sway_dir/bus" || { echo "the session bus did not start" >&2; exit 1; }
  sway_bus=$(head -n 1 "$sway_dir/bus")
  sway_start env NO_AT_BRIDGE=1 WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$sway_dir/sway.conf" >"$sway_dir/sway.log" 2>&1
  sway_wait 10 eval 'ls "$sway_run"/wayland-*[0-9] >/dev/null 2>&1' ||
    { echo "sway did not start (see its log: $(tail -n 3 "$sway_dir/sway.log"))" >&2; exit 1; }
  sway_wayland=$(basename "$(ls "$sway_run"/wayland-*[0-9] | head -n 1)")
  sway_wait 5 eval 'ls "$sway_run"/sway-ipc.*.sock >/dev/null 2>&1' || { echo "sway opened no IPC socket" >&2; exit 1; }
  sway_socket=$(ls "$sway_run"/sway-ipc.*.sock | head -n 1)
  sway_wait 10 test -s "$sway_dir/display" || { echo "sway named no X display" >&2; exit 1; }
  sway_x=$(cat "$sway_dir/display")
  # The tray: without a host the clock would say that its icon has nowhere to go.
  sway_wait 15 sway_tray || { echo "no StatusNotifierItem host (waybar's tray) on the session bus" >&2; exit 1; }
  if [ ! -d "$sway_dir/app" ]; then
    cp -r "$work/app" "$sway_dir/app"
    # The copy's settings file is the session user's to write, as a user's own clock's is.
    [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$sway_dir/app"
  fi
}

sway_tray() {
  sway_user dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

# sway_drawn: true when anything but the backdrop shows below the bar.
sway_drawn() {
  sway_user grim -t ppm - 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(b"\n", 3)
w, h = map(int, parts[1].split())
pixels = parts[3]
top = int(sys.argv[1]) * w * 3
plain = bytes(map(int, sys.argv[2].split()))
sys.exit(0 if pixels[top:] != plain * (w * h - int(sys.argv[1]) * w) else 1)' "$sway_bar" "$sway_backdrop"
}

sway_clock() {
  sway_cmd env XDG_SESSION_TYPE=wayland LD_LIBRARY_PATH="$work/qt/lib" "$@" "$sway_dir/app/roundclock"
  "${CMD[@]}" >>"$sway_dir/clock.log" 2>&1 &
  sway_pid=$!
  if ! sway_wait 30 sway_drawn || [ "$(cat "/proc/$sway_pid/comm" 2>/dev/null)" != roundclock ]; then
    kill "$sway_pid" 2>/dev/null || true
    echo "the clock did not show on sway in 30 s (its log: $(tail -n 3 "$sway_dir/clock.log"))" >&2
    exit 1
  fi
}

# The program's windows as sway lists them, "shell width height" each.
sway_windows() {
  sway_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("shell") and "RoundClock" in (node.get("name") or ""):
        print(node["shell"], node["rect"]["width"], node["rect"]["height"])'
}

sway_shell() {
  local shell
  shell=$(sway_windows | awk '$2 > 40 { print $1; exit }')
  echo "${shell:-overlay}"
}

# sway_gone: waits until the clock has left the screen, so that the next one's wait sees its own.
sway_gone() { sway_wait 10 eval '! sway_drawn' || true; }
