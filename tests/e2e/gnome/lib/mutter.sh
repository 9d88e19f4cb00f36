# Sourced by the tests of this folder: GNOME's compositor for each test, headless, torn down
# whatever happens. Everything of the Linux suite's desktop library (tests/e2e/qt/lib/desktop.sh)
# is there too, but for its desktop: start_mutter_desktop takes the place of start_desktop.
#
#   start_mutter_desktop NAME
#       mutter --headless --wayland with one virtual monitor of $SCREEN_SIZE, inside a session bus of
#       its own, as the unprivileged user nobody when the test runs as root (mutter will not run as
#       root); the tests and the clock talk to its XWayland ($DISPLAY, $XAUTHORITY). No notification area and no sound device:
#       the clock shows its "no notification area" box, as it would on GNOME without an extension.
#       The ready-to-run folder is copied to $APP, owned by nobody (the clock writes its settings
#       file beside itself).
#   launch_clock TIME      the clock, as the session's user, its wall clock starting at TIME

. "$(dirname "${BASH_SOURCE[0]}")/../../qt/lib/desktop.sh"

GNOME_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SESSION_PID=""
APP=""
AS_USER=()  # what runs a command as the session's user
[ "$(id -u)" = 0 ] && AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

mutter_cleanup() {
    # The session (bus, compositor, XWayland) is a process group of its own.
    [ -n "$SESSION_PID" ] && kill -- "-$SESSION_PID" 2>/dev/null
    cleanup
    [ -n "$SESSION_PID" ] && { timeout 3 tail --pid="$SESSION_PID" -f /dev/null 2>/dev/null || kill -9 -- "-$SESSION_PID" 2>/dev/null; }
    return 0
}

start_mutter_desktop() {
    TEST_NAME="$1"
    trap mutter_cleanup EXIT
    trap 'exit 1' INT TERM
    [ -x "$DIST/roundclock" ] || fail "no program at $DIST/roundclock (build the target roundclock)"
    command -v mutter >/dev/null && command -v Xwayland >/dev/null && command -v dbus-run-session >/dev/null ||
        fail "mutter, Xwayland or dbus-run-session is missing (tests/e2e/gnome/packages.txt)"

    WORK="$ROOT/build/e2e-gnome/$TEST_NAME"
    rm -rf "$WORK"
    mkdir -p "$WORK"
    RUNTIME="$(mktemp -d /tmp/rc-gnome.XXXXXX)"
    mkdir -p "$RUNTIME/home"
    APP="$RUNTIME/app"
    cp -r "$DIST" "$APP"
    rm -f "$APP/ZapisNastroika.txt"
    [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$RUNTIME"
    chmod 700 "$RUNTIME"

    setsid "${AS_USER[@]}" \
        env -i PATH=/usr/bin:/bin HOME="$RUNTIME/home" XDG_RUNTIME_DIR="$RUNTIME" \
        dbus-run-session -- mutter --headless --wayland --virtual-monitor "$SCREEN_SIZE" \
        >"$WORK/mutter.log" 2>&1 &
    SESSION_PID=$!
    # XWayland takes the first free display; mutter tells which.
    x_display() { grep -o 'public X11 display :[0-9]*' "$WORK/mutter.log" | grep -o '[0-9]*$'; }
    until_true 30 eval 'x_display >/dev/null && ls "$RUNTIME"/.mutter-Xwaylandauth.* >/dev/null 2>&1' ||
        fail "mutter did not start its X server: $(tail -n 3 "$WORK/mutter.log")"
    export DISPLAY=":$(x_display)" XAUTHORITY="$(ls "$RUNTIME"/.mutter-Xwaylandauth.* | head -n 1)"
    export HOME="$RUNTIME/home" XDG_RUNTIME_DIR="$RUNTIME"
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    until_true 30 wm_running || fail "mutter does not manage its X server"
    xdotool mousemove 5 "$((${SCREEN_SIZE#*x} - 5))"
}

launch_clock() {
    LAUNCHED_AT=$(date +%s%N)
    # setpriv and env hand on their process: the id is the clock's.
    "${AS_USER[@]}" \
        env -i PATH=/usr/bin:/bin HOME="$RUNTIME/home" XDG_RUNTIME_DIR="$RUNTIME" DISPLAY="$DISPLAY" \
        XAUTHORITY="$XAUTHORITY" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$RUNTIME/no-bus" \
        PULSE_SERVER="unix:$RUNTIME/no-sound-server" \
        LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$APP/roundclock" >>"$WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
}
