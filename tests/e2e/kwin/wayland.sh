#!/usr/bin/env bash
# KWin on Wayland, the clock through its XWayland: it starts round, stays above an ordinary window
# that was opened over it and clicked (so has the focus), and after size 0.5 from the menu is both
# still; with E2E_ALL_CHECKS=1, it is never flagged as demanding attention either. KWin runs on a virtual output, trayer on
# its XWayland is the notification area, and the screenshots are KWin's own.
. "$(dirname "$0")/../qt/lib/desktop.sh"
. "$(dirname "$0")/lib/wayland_session.sh"
. "$(dirname "$0")/../gnome/lib/quiet.sh"
KWIN_E2E_DIR="$(cd "$(dirname "$0")" && pwd)"
export PATH="/usr/bin:/bin"  # the system's python3, with its D-Bus module

TEST_NAME=wayland
trap cleanup EXIT
trap 'exit 1' INT TERM
kwin_work
command -v kwin_wayland >/dev/null && command -v Xwayland >/dev/null ||
    fail "kwin_wayland or Xwayland is missing (tests/e2e/kwin/packages.txt)"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$RUNTIME/no-bus"
start_kwin_wayland 1
export QT_QPA_PLATFORM=xcb
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
until_true 30 wm_running || fail "KWin does not manage its X server"

screenshot() {
    DBUS_SESSION_BUS_ADDRESS="$WM_BUS" python3 "$KWIN_E2E_DIR/lib/screenshot.py" "$WORK/$1.ppm" ||
        fail "no screenshot from KWin"
}

background python3 "$QT_E2E_DIR/lib/backdrop.py" "${BACKDROP#\#}" >"$WORK/backdrop.log" 2>&1
until_true 10 grep -qs '^shown' "$WORK/backdrop.log" || fail "the desktop's backdrop window did not show"
background trayer --edge top --align right --widthtype request --height 24 --transparent false >"$WORK/trayer.log" 2>&1
until_true 30 check tray-owner 2>/dev/null || fail "the tray host did not start"
pointer_away

watch_attention
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1 30)"
# round MOMENT AROUND: the screen shows the clock as a disc with the colour AROUND round it.
round() {
    read -r X Y W H <<<"$(geometry "$(window_of Form1)")"
    outline_holds() { screenshot "$1" && check outline "$WORK/$1.ppm" "$X" "$Y" "$W" "$H" "$2"; }
    until_true 10 outline_holds "$@" 2>/dev/null || fail "$1: the clock is not a round face: $(outline_holds "$@" 2>&1)"
}
# KWin on Wayland flags the clock as demanding attention at its start, where KWin on X11 flags
# nothing; E2E_ALL_CHECKS=1 holds the test to no flag at all.
quiet() { [ "${E2E_ALL_CHECKS:-0}" = 1 ] && no_attention "$1"; return 0; }
round started "$BACKDROP"
quiet "the start"

GREEN="#00ff00"
background xmessage -geometry 320x320+$((X - 60))+$((Y - 60)) -xrm "*background: $GREEN" \
    -xrm "*foreground: $GREEN" -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
message() { xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1; }
message_spans() {
    read -r MX MY MW MH <<<"$(geometry "$(message)" 2>/dev/null)"
    [ "${MX:-}" = $((X - 60)) ] && [ "${MY:-}" = $((Y - 60)) ] && [ "${MW:-0}" -ge 320 ] && [ "${MH:-0}" -ge 320 ]
}
until_true 20 message_spans || fail "the other window did not open at 320x320 over the clock (${MW}x$MH at $MX,$MY)"
xdotool mousemove $((MX + 10)) $((MY + 10)) click 1
uncovered() { screenshot "$1" && check present "$WORK/$1.ppm" "$MX" "$MY" 20 20 "$GREEN" &&
    check absent "$WORK/$1.ppm" "$X" "$Y" "$W" "$H" "$GREEN"; }
until_true 10 uncovered clicked 2>/dev/null || fail "the focused window opened over the clock covers it: $(uncovered clicked 2>&1)"
quiet "a window opened over the clock and clicked"

open_tray_menu
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Down Down Down Down Return
half() { shown Form1 && [ "$(geometry "$(window_of Form1)" | cut -d' ' -f3-)" = "100 100" ]; }
until_true 10 half || fail "size 0.5 from the menu: the clock is $(geometry "$(window_of Form1)" | cut -d' ' -f3-), not 100 100"
xdotool mousemove $((MX + 10)) $((MY + 10)) click 1
# The focused window spans the smaller face: round, with that window round it, is on top of it too.
round resized "$GREEN"
quiet "size 0.5 from the menu"
flags="$(grep -vc '^watching' "$WORK/attention.log")"
pass "through XWayland the clock came up round at $X,$Y, stayed above the focused window, and rebuilt at size 0.5 round and on top ($flags attention flags seen)"
