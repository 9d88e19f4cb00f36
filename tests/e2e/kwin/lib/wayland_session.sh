# Sourced by the tests of KWin on Wayland, after tests/e2e/qt/lib/desktop.sh.
#
#   kwin_work                 the test's folder $WORK (a copy of the program without a settings
#                             file, and a home) and its runtime folder $RUNTIME, the environment
#                             set to them; no display named yet
#   start_kwin_wayland SCALE  a session bus ($WM_BUS), and KWin on it on a virtual output of
#                             $SCREEN_SIZE logical pixels at SCALE, with its XWayland: DISPLAY and
#                             XAUTHORITY name that X server; KWin's Wayland socket is wayland-rc.
#                             KWin takes screenshots, scripts and fake input from any client.

kwin_work() {
    [ -x "$DIST/roundclock" ] || fail "no program at $DIST/roundclock (build the target roundclock)"
    WORK="${E2E_WORK:-$ROOT/build/e2e-kwin}/$TEST_NAME"
    rm -rf "$WORK"
    mkdir -p "$WORK/home"
    cp -r "$DIST" "$WORK/app"
    rm -f "$WORK/app/ZapisNastroika.txt"
    RUNTIME="$(mktemp -d /tmp/rc-kwin.XXXXXX)"
    chmod 700 "$RUNTIME"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" PULSE_SERVER="unix:$RUNTIME/no-sound-server"
    unset QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
}

start_kwin_wayland() {
    start_wm_bus
    # The packaged binary carries a file capability that a container may refuse to run; a copy has none.
    cp "$(command -v kwin_wayland)" "$RUNTIME/kwin_wayland"
    # KWin starts its XWayland, then the command given, which writes down where that X server is.
    DBUS_SESSION_BUS_ADDRESS="$WM_BUS" QT_LOGGING_RULES="kwin_scripting=true" KWIN_FORCE_OWN_QPA=1 \
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        background "$RUNTIME/kwin_wayland" --virtual --xwayland --width "${SCREEN_SIZE%x*}" \
        --height "${SCREEN_SIZE#*x}" --scale "$1" --socket wayland-rc \
        "sh -c 'echo \"\$DISPLAY \$XAUTHORITY\" >$RUNTIME/x-server'" >"$WORK/kwin.log" 2>&1
    until_true 60 test -s "$RUNTIME/x-server" || fail "KWin did not start its X server: $(tail -n 3 "$WORK/kwin.log")"
    read -r DISPLAY XAUTHORITY <"$RUNTIME/x-server"
    export DISPLAY XAUTHORITY
}
