# Sourced by every test of this folder: a Wayland session of its own for each run, torn down
# whatever happens.
#
#   start_session NAME SCALE [--no-tray]
#       a session bus, sway on a headless output of 1280x800 logical pixels at SCALE (its device
#       pixels are SCALE times as many) painted $BACKDROP, its X server
#       (XWayland), and waybar across the top, whose tray is the StatusNotifierItem host; a copy of
#       the ready-to-run folder in $WORK/app (the clock writes its settings file there); $WORK is
#       a folder in /tmp, removed when the test passes. --no-tray: no waybar, so no host
#   launch_clock overlay|x11 [TIME]
#       the clock as a Wayland desktop starts it (XDG_SESSION_TYPE=wayland, both displays named,
#       QT_QPA_PLATFORM unset): its windows are overlays, none of them a window of sway's; "x11"
#       names Qt's X11 platform in QT_QPA_PLATFORM, as a user choosing XWayland would. TIME
#       ("2026-01-01 10:14:55") starts its wall clock there, so that its hands stand where a
#       check wants them
#   clock_shell            what the clock's window is to sway: xwayland or xdg_shell; nothing for
#                          an overlay
#   program_in_tree        the program's windows that sway manages, "shell name" a line
#   open_window COLOUR     an ordinary window painted COLOUR all over, which sway tiles over the
#                          output below the bar and focuses; focused_window prints the focused
#                          window's name
#   clock_shown            the clock's face is on the screen (as launched: its X window through
#                          XWayland, at size 1; for an overlay, something of at least 40 x 40
#                          logical pixels other than the backdrop below the bar)
#   urgent_windows         the roles of the program's windows that sway marks as asking for attention
#   window_rect ROLE W H   "x y w h" of the program's shown window of that role (Form1 is the clock),
#                          found by its role through XWayland and by its size (W x H) natively,
#                          where windows carry no role; nothing when it is not shown
#   start_pointer          a pointer on the seat (lib/pointer.py); then pointer_to X Y (logical
#                          pixels), pointer_click [BUTTON] (button1, the left one, unless named),
#                          pointer_double_click, and for drags pointer press|release|move DX DY
#                          (the left button, the hand's own motion)
#   face_box [AROUND]      waits until the face stands still on the screen, with the colour AROUND
#                          round it ($BACKDROP unless named); prints "x y w h" in device pixels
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
FAKETIME_LIB="${FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}"

TEST_NAME=""
WORK=""
RUNTIME=""
PASSED=0
SCALE=1
PIDS=()
CLOCK_PID=""
CLOCK_MODE=""

. "$WAYLAND_E2E_DIR/../lib/outcome.sh"

cleanup() {
    end_processes
    # A passed run leaves nothing; a failed one leaves its screenshots and logs.
    [ "$PASSED" = 1 ] && rm -rf "$WORK"
}

# as_user COMMAND...: COMMAND as the session's user, with the session's environment.
# user_command COMMAND...: sets CMD to COMMAND as the session's user, with the session's
# environment. Only what the session has made so far is named: sway takes an empty SWAYSOCK for
# its socket's path.
user_command() {
    local drop=() session=()
    [ "$(id -u)" = 0 ] && drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    [ -n "${BUS_ADDRESS:-}" ] && session+=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS")
    [ -n "${WL_DISPLAY:-}" ] && session+=(WAYLAND_DISPLAY="$WL_DISPLAY")
    [ -n "${SWAY_SOCKET:-}" ] && session+=(SWAYSOCK="$SWAY_SOCKET")
    [ -n "${X_DISPLAY:-}" ] && session+=(DISPLAY="$X_DISPLAY")
    CMD=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK" LANG=C.UTF-8 XDG_RUNTIME_DIR="$RUNTIME"
        "${session[@]}" "${drop[@]}" "$@")
}

as_user() {
    user_command "$@"
    "${CMD[@]}"
}

# background COMMAND...: as_user in the background, and the cleanup ends it. Each program of the
# chain execs the next, so the process ended is COMMAND itself.
background() {
    user_command "$@"
    "${CMD[@]}" &
    PIDS+=("$!")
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

sni() { as_user /usr/bin/python3 "$WORK/lib/sni.py" "$@"; }
shot() { /usr/bin/python3 "$WAYLAND_E2E_DIR/lib/shot.py" "$@"; }

start_session() {
    TEST_NAME="$1"
    SCALE="$2"
    [ -x "$DIST/roundclock" ] || fail "no program in $DIST (build the roundclock target)"
    local tool
    for tool in sway Xwayland waybar grim dbus-daemon; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (tests/e2e/wayland/packages.txt)"
    done
    # Everything the session's user runs or reads is copied here: the checkout may lie where that
    # user cannot reach.
    WORK="$(mktemp -d "/tmp/rc-wayland-$TEST_NAME.XXXXXX")"
    RUNTIME="$WORK/run"
    mkdir -m 700 "$RUNTIME"
    trap cleanup EXIT
    cp -r "$DIST" "$WORK/app"
    cp -r "$WAYLAND_E2E_DIR/lib" "$WORK/lib"
    cp "$WAYLAND_E2E_DIR/../lib/wayland_wire.py" "$WORK/lib/"
    cat >"$WORK/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution $((1280 * SCALE))x$((800 * SCALE)) scale $SCALE bg $BACKDROP solid_color
default_border none
# The clock's small windows at their own size (sway makes a floating window at least 75 x 50).
floating_minimum_size 1 x 1
$([ "${3:-}" = --no-tray ] || echo "exec waybar -c $WORK/waybar.json -s $WORK/waybar.css >$WORK/waybar.log 2>&1")
exec echo "\$DISPLAY" >$WORK/display
EOF
    echo "{\"layer\": \"top\", \"height\": $BAR_HEIGHT, \"modules-right\": [\"tray\"], \"tray\": {\"icon-size\": 20}}" \
        >"$WORK/waybar.json"
    echo '* { font-size: 12px; }' >"$WORK/waybar.css"
    [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$WORK" "$RUNTIME"

    background dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1
    until_true 5 test -s "$WORK/bus" || fail "the session bus did not start"
    BUS_ADDRESS="$(head -n 1 "$WORK/bus")"
    # The socket names are the session's own, so that sessions of parallel runs never meet.
    background env NO_AT_BRIDGE=1 WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1
    until_true 10 eval 'ls "$RUNTIME"/wayland-*[0-9] >/dev/null 2>&1' || fail "sway did not start"
    WL_DISPLAY="$(basename "$(ls "$RUNTIME"/wayland-*[0-9] | head -n 1)")"
    until_true 5 eval 'ls "$RUNTIME"/sway-ipc.*.sock >/dev/null 2>&1' || fail "sway opened no IPC socket"
    SWAY_SOCKET="$(ls "$RUNTIME"/sway-ipc.*.sock | head -n 1)"
    until_true 10 test -s "$WORK/display" || fail "sway named no X display"
    X_DISPLAY="$(cat "$WORK/display")"
    [ "${3:-}" = --no-tray ] ||
        until_true 10 eval 'sni host 2>/dev/null' || fail "no StatusNotifierItem host (waybar's tray) on the session bus"
}

launch_clock() {
    local platform=() time=()
    [ "$1" = x11 ] && platform=(QT_QPA_PLATFORM=xcb)
    [ -n "${2:-}" ] && time=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$2" FAKETIME_DONT_FAKE_MONOTONIC=1)
    background env XDG_SESSION_TYPE=wayland "${platform[@]}" "${time[@]}" "$WORK/app/roundclock" >"$WORK/clock.log" 2>&1
    CLOCK_PID="${PIDS[-1]}"
    CLOCK_MODE="$1"
}

clock_shown() {
    if [ "$CLOCK_MODE" = x11 ]; then
        [ -n "$(window_rect Form1 200 200)" ]
    else
        # The pointer shows on the screenshots too; a face is larger.
        local w h
        screenshot shown && read -r _ _ w h < <(shot face "$WORK/shown.ppm" "$BACKDROP" "$((BAR_HEIGHT * SCALE))" 2>/dev/null) &&
            [ "$w" -ge $((40 * SCALE)) ] && [ "$h" -ge $((40 * SCALE)) ]
    fi
}

clock_running() { kill -0 "$CLOCK_PID" 2>/dev/null; }

# tree_windows: "shell role x y w h urgent pid name" for each window sway manages; urgent is
# "urgent" where sway marks the window as asking for the user's attention (it keeps the mark until
# the window is focused, which the clock never is), else "-"; role is "-" where there is none.
tree_windows() {
    as_user swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("shell"):
        r = node["rect"]
        role = (node.get("window_properties") or {}).get("window_role") or "-"
        print(node["shell"], role, r["x"], r["y"], r["width"], r["height"], "urgent" if node.get("urgent") else "-",
              node.get("pid") or 0, node.get("name") or "")'
}

# An awk rule that sets `name` to a tree_windows line's name, the fields from the ninth on.
TREE_NAME='{ name = ""; for (i = 9; i <= NF; i++) name = name (i > 9 ? " " : "") $i }'

# sway_windows: "shell role x y w h urgent" for each of the program's windows that sway shows.
sway_windows() { tree_windows | awk "$TREE_NAME"' index(name, "RoundClock") { print $1, $2, $3, $4, $5, $6, $7 }'; }

urgent_windows() { sway_windows | awk '$7 == "urgent" { print $2 }'; }

window_rect() {
    if [ "$(clock_shell)" = xwayland ]; then
        # The X server knows every window's role at once; sway learns it only some time after.
        local id
        for id in $(as_user xwininfo -root -children | awk '/"RoundClock"/ { print $1 }'); do
            as_user xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "\"$1\"" || continue
            as_user xwininfo -id "$id" 2>/dev/null | awk '
                /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State: IsViewable/ { shown = 1 }
                END { if (shown) print x, y, w, h }'
            return
        done
        return
    fi
    sway_windows | awk -v w="$2" -v h="$3" '$5 == w && $6 == h { print $3, $4, $5, $6; exit }'
}

# The pointer's commands go through a pipe, opened for reading and writing so that it waits for no
# other end, and handed to it here: a command that background puts behind & would read /dev/null.
start_pointer() {
    mkfifo "$WORK/pointer"
    exec 6<>"$WORK/pointer"
    user_command /usr/bin/python3 "$WORK/lib/pointer.py"
    "${CMD[@]}" <&6 >"$WORK/pointer.log" 2>&1 &
    PIDS+=("$!")
    until_true 5 grep -q ready "$WORK/pointer.log"
}

# pointer COMMAND: a command of lib/pointer.py (move DX DY, press, release), once it is taken.
pointer() {
    local before
    before="$(grep -c done "$WORK/pointer.log")"
    echo "$*" >&6
    until_true 5 eval '[ "$(grep -c done "$WORK/pointer.log")" -gt "$before" ]' || fail "the pointer did not take \"$*\""
    sleep 0.1  # the clock samples the pointer on its own timers, as a user's hand gives it time to
}

# Each step waits a little: the clock samples the pointer on its own timers, as a user's hand
# gives it time to.
pointer_to() {
    as_user swaymsg -q -- seat - cursor set "$1" "$2"
    # A warp alone does not always reach an X client as motion; a step of the pointer does.
    as_user swaymsg -q -- seat - cursor move 1 0
    as_user swaymsg -q -- seat - cursor move -1 0
    sleep 0.2
}

# pointer_double_click: two clicks of the left button, sent at once so that they come well within
# the double-click time however slow the machine.
pointer_double_click() {
    local before
    before="$(grep -c done "$WORK/pointer.log")"
    printf 'press\nrelease\npress\nrelease\n' >&6
    until_true 5 eval '[ "$(grep -c done "$WORK/pointer.log")" -ge $((before + 4)) ]' || fail "the pointer did not take a double click"
}

pointer_click() {
    as_user swaymsg -q -- seat - cursor press "${1:-button1}"
    sleep 0.1
    as_user swaymsg -q -- seat - cursor release "${1:-button1}"
}

clock_shell() { sway_windows | awk '$5 > 40 { print $1; exit }'; }

# Every window sway manages that the program made, found by its process as well as by its name.
program_in_tree() {
    tree_windows | awk -v pid="$CLOCK_PID" "$TREE_NAME"' $8 == pid || index(name, "RoundClock") { print $1, name }'
}

focused_window() {
    as_user swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
print(*[node.get("name") for node in walk(json.load(sys.stdin)) if node.get("focused")])'
}

# An X client through XWayland: as ordinary a window as any, and one that paints itself a plain
# colour, text and button included.
open_window() {
    background xmessage -xrm "*background: $1" -xrm "*foreground: $1" -xrm "*borderWidth: 0" " " \
        >"$WORK/window.log" 2>&1
    until_true 10 eval '[ "$(focused_window)" = xmessage ]'
}

screenshot() { as_user grim -t ppm "$WORK/$1.ppm"; }

# The face, found on two screenshots a little apart that agree, so that a window still being
# placed or drawn is not measured.
face_box() {
    local before="" now
    for _ in $(seq 40); do
        screenshot face
        now="$(shot face "$WORK/face.ppm" "${1:-$BACKDROP}" "$((BAR_HEIGHT * SCALE))" 2>/dev/null)"
        [ -n "$now" ] && [ "$now" = "$before" ] && { echo "$now"; return 0; }
        before="$now"
        sleep 0.25
    done
    return 1
}
