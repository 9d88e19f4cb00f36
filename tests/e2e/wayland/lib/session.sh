# Sourced by every test of this folder: a Wayland session of its own for each run, torn down
# whatever happens.
#
#   start_session NAME SCALE
#       a session bus, sway on a headless output of 1280x800 logical pixels at SCALE (its device
#       pixels are SCALE times as many) painted $BACKDROP, its X server
#       (XWayland), and waybar across the top, whose tray is the StatusNotifierItem host; a copy of
#       the ready-to-run folder in $WORK/app (the clock writes its settings file there)
#   launch_clock x11|wayland
#       the clock as a Wayland desktop starts it (XDG_SESSION_TYPE=wayland, both displays named);
#       "wayland" names Qt's Wayland platform in QT_QPA_PLATFORM as a user would
#   clock_shell            what the clock's window is to sway: xwayland or xdg_shell
#   face_box               waits until the face stands still on the screen; prints "x y w h"
#   sni ...                lib/sni.py on the session bus (the icon and its exported menu)
#   screenshot NAME        the output as $WORK/NAME.ppm
#   pass / fail / skip MESSAGE   the verdict, with its reason
#
# sway refuses to run as root, so a root caller runs the session and the clock as nobody. Every
# wait is bounded.

WAYLAND_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROOT="$(cd "$WAYLAND_E2E_DIR/../../.." && pwd)"
DIST="${ROUNDCLOCK_DIST:-$ROOT/build/dist/linux}"
BACKDROP="#ff00ff"  # a colour no face shows, so the desktop is told from the clock
BAR_HEIGHT=30       # waybar's height in logical pixels

TEST_NAME=""
WORK=""
SCALE=1
PIDS=()
CLOCK_PID=""

pass() {
    echo "PASS $TEST_NAME: $*"
    exit 0
}

fail() {
    echo "FAIL $TEST_NAME: $*"
    [ -n "$WORK" ] && echo "     (screenshots and logs in $WORK)"
    exit 1
}

skip() {
    echo "SKIP $TEST_NAME: $*"
    exit 77
}

cleanup() {
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do
        timeout 2 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null
    done
}

# as_user COMMAND...: COMMAND as the session's user, with the session's environment.
# Only what the session has made so far is named: sway takes an empty SWAYSOCK for its socket's path.
as_user() {
    local drop=() session=()
    [ "$(id -u)" = 0 ] && drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    [ -n "${BUS_ADDRESS:-}" ] && session+=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS")
    [ -n "${WL_DISPLAY:-}" ] && session+=(WAYLAND_DISPLAY="$WL_DISPLAY")
    [ -n "${SWAY_SOCKET:-}" ] && session+=(SWAYSOCK="$SWAY_SOCKET")
    [ -n "${X_DISPLAY:-}" ] && session+=(DISPLAY="$X_DISPLAY")
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK" LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/run" \
        "${session[@]}" "${drop[@]}" "$@"
}

# until_true SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false after SECONDS.
until_true() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

sni() { as_user /usr/bin/python3 "$WAYLAND_E2E_DIR/lib/sni.py" "$@"; }
shot() { /usr/bin/python3 "$WAYLAND_E2E_DIR/lib/shot.py" "$@"; }

start_session() {
    TEST_NAME="$1"
    SCALE="$2"
    [ -x "$DIST/roundclock" ] || fail "no program in $DIST (build the roundclock target)"
    local tool
    for tool in sway Xwayland waybar grim dbus-daemon; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (tests/e2e/wayland/packages.txt)"
    done
    WORK="$(mktemp -d "/tmp/rc-wayland-$TEST_NAME.XXXXXX")"
    trap cleanup EXIT
    mkdir -m 700 "$WORK/run"
    cp -r "$DIST" "$WORK/app"
    cat >"$WORK/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution $((1280 * SCALE))x$((800 * SCALE)) scale $SCALE bg $BACKDROP solid_color
default_border none
exec waybar -c $WORK/waybar.json -s $WORK/waybar.css >$WORK/waybar.log 2>&1
exec echo "\$DISPLAY" >$WORK/display
EOF
    echo "{\"layer\": \"top\", \"height\": $BAR_HEIGHT, \"modules-right\": [\"tray\"], \"tray\": {\"icon-size\": 20}}" \
        >"$WORK/waybar.json"
    echo '* { font-size: 12px; }' >"$WORK/waybar.css"
    [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$WORK"

    as_user dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
    PIDS+=("$!")
    until_true 5 test -s "$WORK/bus" || fail "the session bus did not start"
    BUS_ADDRESS="$(head -n 1 "$WORK/bus")"
    # The socket names are the session's own, so that sessions of parallel runs never meet.
    as_user env NO_AT_BRIDGE=1 WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sh -c 'exec sway -c "$0" >"$1" 2>&1' "$WORK/sway.conf" "$WORK/sway.log" &
    PIDS+=("$!")
    until_true 10 eval 'ls "$WORK"/run/wayland-*[0-9] >/dev/null 2>&1' || fail "sway did not start"
    WL_DISPLAY="$(basename "$(ls "$WORK"/run/wayland-*[0-9] | head -n 1)")"
    until_true 5 eval 'ls "$WORK"/run/sway-ipc.*.sock >/dev/null 2>&1' || fail "sway opened no IPC socket"
    SWAY_SOCKET="$(ls "$WORK"/run/sway-ipc.*.sock | head -n 1)"
    until_true 10 test -s "$WORK/display" || fail "sway named no X display"
    X_DISPLAY="$(cat "$WORK/display")"
    until_true 10 eval 'sni host 2>/dev/null' || fail "no StatusNotifierItem host (waybar's tray) on the session bus"
}

launch_clock() {
    local platform=()
    [ "$1" = wayland ] && platform=(QT_QPA_PLATFORM=wayland)
    as_user env XDG_SESSION_TYPE=wayland "${platform[@]}" "$WORK/app/roundclock" >"$WORK/clock.log" 2>&1 &
    CLOCK_PID="$!"
    PIDS+=("$CLOCK_PID")
}

clock_running() { kill -0 "$CLOCK_PID" 2>/dev/null; }

clock_shell() {
    as_user swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    name = node.get("name") or ""
    if node.get("shell") and "RoundClock" in name and node.get("rect", {}).get("width", 0) > 40:
        print(node["shell"])
        break'
}

screenshot() { as_user grim -t ppm "$WORK/$1.ppm"; }

# The face, found on two screenshots a little apart that agree, so that a window still being
# placed or drawn is not measured.
face_box() {
    local before="" now
    for _ in $(seq 40); do
        screenshot face
        now="$(shot face "$WORK/face.ppm" "$BACKDROP" "$((BAR_HEIGHT * SCALE))" 2>/dev/null)"
        [ -n "$now" ] && [ "$now" = "$before" ] && { echo "$now"; return 0; }
        before="$now"
        sleep 0.25
    done
    return 1
}
