#!/usr/bin/env bash
# overlay.sh [SCALE]: KWin on Wayland at SCALE (1 unless named), the clock as a Wayland desktop
# starts it: natively, an overlay. Over an ordinary
# window that has the focus, it comes up where the program starts it (its 663 x 348 design window
# centred on the screen, the face at that window's top-left corner), round and drawn at the
# screen's own pixels, above that window,
# off KWin's task bar and window switcher and no X11 window; the window keeps the focus through
# the start, a hover and the size change; the hover brings the bar beside the face and the knob
# onto the countdown hand's tip; a drag moves the face by the pointer's way; size 0.5 from the
# icon's menu halves it about its centre, still above the window. KWin runs on a virtual output,
# waybar is the notification area, the screenshots are KWin's own, and the pointer is KWin's fake
# input device.
. "$(dirname "$0")/../qt/lib/desktop.sh"
. "$(dirname "$0")/lib/wayland_session.sh"
KWIN_E2E_DIR="$(cd "$(dirname "$0")" && pwd)"
export PATH="/usr/bin:/bin"  # the system's python3, with its D-Bus module

S="${1:-1}"
TEST_NAME="overlay-scale$S"
trap cleanup EXIT
trap 'exit 1' INT TERM
kwin_work
for tool in kwin_wayland Xwayland waybar xmessage; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tests/e2e/kwin/packages.txt)"
done

# One bus for the session: KWin's screenshots and scripts, waybar's notification area, the clock.
start_kwin_wayland "$S"
export DBUS_SESSION_BUS_ADDRESS="$WM_BUS" WAYLAND_DISPLAY=wayland-rc

screenshot() { python3 "$KWIN_E2E_DIR/lib/screenshot.py" "$WORK/$1.ppm" || fail "no screenshot from KWin"; }
shot() { python3 "$QT_E2E_DIR/../wayland/lib/shot.py" "$@"; }
sni() { python3 "$QT_E2E_DIR/../wayland/lib/sni.py" "$@"; }

# kwin_windows: "pid class active normal skip-taskbar x y w h x11-id skip-switcher" for each window
# KWin knows (its overlays among them; a Wayland window has no X11 id, "undefined"), from a
# script of KWin's own, which prints into its log. KWin loads a script once by its name: each asks
# under a name of its own.
kwin_windows() {
    local tag="windows$(date +%s%N)" id
    cat >"$WORK/$tag.js" <<EOF
workspace.clientList().forEach(function (c) {
    var g = c.frameGeometry;
    print("$tag", c.pid, c.resourceClass, c.active, c.normalWindow, c.skipTaskbar, g.x, g.y, g.width, g.height,
          c.windowId, c.skipSwitcher);
});
print("$tag", "end");
EOF
    id="$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$WORK/$tag.js" string:"$tag" | awk '/int32/ { print $2 }')"
    [ -n "$id" ] && dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null ||
        fail "KWin did not run a script"
    until_true 5 grep -qa "js: $tag end" "$WORK/kwin.log" || fail "KWin's script printed nothing"
    dbus-send --session --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript string:"$tag"
    grep -a "js: $tag " "$WORK/kwin.log" | grep -v " end$" | cut -d' ' -f3-
}
active_class() { kwin_windows | awk '$3 == "true" { print $2 }'; }
# The clock's windows that KWin shows the user as windows (on the task bar or in the window
# switcher), and any X11 window of the clock: an overlay is neither.
clock_listed() {
    kwin_windows | awk -v pid="$CLOCK_PID" '($1 == pid || $2 ~ /roundclock/) && ($5 == "false" || $11 == "false" || $10 != "undefined")'
}

# The pointer: KWin's fake input device, fed through a pipe.
# (Opened for reading and writing, the pipe waits for no other end; and started here, not through
# background, whose command would read /dev/null instead.)
mkfifo "$WORK/pointer"
exec 5<>"$WORK/pointer"
python3 "$KWIN_E2E_DIR/lib/fake_input.py" <&5 >"$WORK/pointer.log" 2>&1 &
PIDS+=("$!")
until_true 10 grep -q ready "$WORK/pointer.log" || fail "no fake pointer: $(cat "$WORK/pointer.log")"
pointer() {
    local before
    before="$(grep -c done "$WORK/pointer.log")"
    echo "$*" >&5
    until_true 5 eval '[ "$(grep -c done "$WORK/pointer.log")" -gt "$before" ]' || fail "the fake pointer did not take \"$*\""
    sleep 0.2  # the clock samples the pointer on its own timers, as a user's hand gives it time to
}

# The desktop and the window one works in are one colour, so that the face is told from both; the
# window covers the clock's place, and is clicked so that it has the focus.
GREEN="#00ff00"
background python3 "$QT_E2E_DIR/lib/backdrop.py" "${GREEN#\#}" >"$WORK/backdrop.log" 2>&1
until_true 10 grep -qs '^shown' "$WORK/backdrop.log" || fail "the desktop's backdrop window did not show"
BAR=30
echo "{\"layer\": \"top\", \"height\": $BAR, \"modules-right\": [\"tray\"], \"tray\": {\"icon-size\": 20}}" >"$WORK/waybar.json"
echo '* { font-size: 12px; }' >"$WORK/waybar.css"
background waybar -c "$WORK/waybar.json" -s "$WORK/waybar.css" >"$WORK/waybar.log" 2>&1
until_true 20 eval 'sni host 2>/dev/null' || fail "no StatusNotifierItem host (waybar's tray) on the session bus"
background xmessage -geometry 1000x600+100+120 -xrm "*background: $GREEN" -xrm "*foreground: $GREEN" \
    -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
until_true 20 eval 'kwin_windows | grep -q "^[0-9]* xmessage .* 100 120 1000 600 "' ||
    fail "the ordinary window did not open at 1000x600+100+120: $(kwin_windows)"
pointer move 900 600
pointer press
pointer release
until_true 5 eval '[ "$(active_class)" = xmessage ]' || fail "the clicked window has no focus; KWin's windows: $(kwin_windows)"

env XDG_SESSION_TYPE=wayland "$WORK/app/roundclock" >"$WORK/clock.log" 2>&1 &
CLOCK_PID=$!
PIDS+=("$CLOCK_PID")
until_true 20 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"

near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
# face_at: X Y W H of the face in logical pixels, DX DY DW DH in the screenshots' device pixels,
# found on two screenshots that agree. The knob may stand out over the face's top edge while the
# pointer is on the face; the face's sides and bottom are its own.
face_at() {
    local before="" now top
    for _ in $(seq 20); do
        screenshot face
        now="$(shot face "$WORK/face.ppm" "$GREEN" $((BAR * S)) 2>/dev/null)"
        [ -n "$now" ] && [ "$now" = "$before" ] && break
        before="$now"
        now=""
        sleep 0.25
    done
    [ -n "$now" ] || return 1
    read -r DX top DW DH <<<"$now"
    DY=$((top + DH - DW)) DH=$DW
    X=$((DX / S)) Y=$((DY / S)) W=$((DW / S)) H=$((DH / S))
}
face_at || fail "the clock never stood still on the screen"
WANT_X=$(((1280 - 663) / 2)) WANT_Y=$(((800 - 348) / 2))
near "$DW" $((200 * S)) || fail "the face is ${DW}x${DH} device pixels, not $((200 * S))"
near "$X" "$WANT_X" && near "$Y" "$WANT_Y" || fail "the face came up at $X,$Y, not at $WANT_X,$WANT_Y"
shot round "$WORK/face.ppm" "$DX" "$DY" "$DW" "$DH" "$GREEN" || fail "the face over the focused window is not round"
[ "$S" = 1 ] || shot crisp "$WORK/face.ppm" "$DX" "$DY" "$DW" "$DH" "$GREEN" || fail "the face is not drawn at the screen's pixels"
[ -z "$(clock_listed)" ] || fail "KWin lists the clock as a window: $(clock_listed)"
[ "$(active_class)" = xmessage ] || fail "the clock's start took the focus; KWin's windows: $(kwin_windows)"

# The pointer over the face: the hover bar's two buttons right beside the face, a bar's height
# (17 pixels) below its top, and the knob (15 x 16) centred on the countdown hand's tip, 2 pixels
# below the face's top edge, so that its top stands 6 pixels above that edge.
pointer move $((X + 70)) $((Y + 120))
pointer move $((X + 75)) $((Y + 125))
bar_box() { screenshot hover && shot box "$WORK/hover.ppm" $((DX + DW)) $((DY - 20 * S)) $((DX + DW + 80 * S)) $((DY + DH)) "$GREEN" 2>/dev/null; }
until_true 5 eval '[ -n "$(bar_box)" ]' || fail "no hover bar beside the face after the pointer came over it"
sleep 0.3  # the bar and the knob come one after the other
read -r BX BY BW BH <<<"$(bar_box)"
[ "$BX $BY $BW $BH" = "$((DX + DW)) $((DY + 17 * S)) $((47 * S)) $((16 * S))" ] ||
    fail "the bar's buttons span ${BW}x${BH} at $BX,$BY, not $((47 * S))x$((16 * S)) at $((DX + DW)),$((DY + 17 * S)) (device pixels)"
read -r KX KY KW _ <<<"$(shot box "$WORK/hover.ppm" $((DX + 80 * S)) $((DY - 15 * S)) $((DX + 120 * S)) "$DY" "$GREEN" 2>/dev/null)" ||
    fail "no knob above the face's top edge with the hover bar"
[ $((2 * KX + KW - 2 * DX - DW)) -ge $((-2 * S)) ] && [ $((2 * KX + KW - 2 * DX - DW)) -le $((2 * S)) ] &&
    [ "$KY" -ge $((DY - 7 * S)) ] && [ "$KY" -le $((DY - 5 * S)) ] ||
    fail "the knob's top part is $KW wide at $KX,$KY, not centred on $((DX + DW / 2)) with its top at $((DY - 6 * S)) (device pixels)"
[ "$(active_class)" = xmessage ] || fail "the hover took the focus; KWin's windows: $(kwin_windows)"

# KWin 5.27 makes a layer-shell surface that is clicked its active window, whatever keyboard
# interactivity the surface asked for (waybar's bar too), and so takes the focus from the window
# one works in; that window gets it back by a click. E2E_ALL_CHECKS=1 holds the test to the focus
# kept through a click on the clock and a drag of it as well.
TAKEN=""
focus_kept() {
    sleep 0.5
    [ "$(active_class)" = xmessage ] && return
    [ "${E2E_ALL_CHECKS:-0}" = 1 ] && fail "$1 took the focus; KWin's windows: $(kwin_windows)"
    TAKEN="$TAKEN, $1"
    pointer move 900 600
    pointer press
    pointer release
    until_true 5 eval '[ "$(active_class)" = xmessage ]' || fail "the window did not take the focus back after $1"
}

pointer move $((X + 40)) $((Y + 150))
pointer press
pointer release
focus_kept "a click on the clock"
sleep 0.5  # the next press is no double click
pointer move $((X + 40)) $((Y + 150))
pointer press
for i in 1 2 3 4 5 6; do
    pointer by 10 $((40 * i / 6 - 40 * (i - 1) / 6))
done
pointer release
pointer move 1000 700  # off the clock: were it still dragged, it would follow
FX=$X FY=$Y
moved() { face_at && near "$X" $((FX + 60)) && near "$Y" $((FY + 40)); }
until_true 5 moved || fail "dragged by 60,40 from $FX,$FY the face is at $X,$Y"
focus_kept "a drag of the clock"

CX=$((X + W / 2)) CY=$((Y + H / 2))
sni click 0.5 || fail "the menu's \"0.5\" cannot be chosen"
half() { face_at && near "$DW" $((100 * S)) && near $((X + W / 2)) "$CX" && near $((Y + H / 2)) "$CY"; }
until_true 10 half || fail "after \"0.5\" the face is ${W}x${H} at $X,$Y, not 100 pixels about $CX,$CY"
shot round "$WORK/face.ppm" "$DX" "$DY" "$DW" "$DH" "$GREEN" || fail "the half-size face over the window is not round"
[ -z "$(clock_listed)" ] || fail "after \"0.5\" KWin lists the clock as a window: $(clock_listed)"
[ "$(active_class)" = xmessage ] || fail "the size change took the focus; KWin's windows: $(kwin_windows)"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended"
pass "an overlay at $WANT_X,$WANT_Y over the focused window, dragged by 60,40 and halved about its centre${TAKEN:+ (KWin made the clock its active window on${TAKEN#,})}"
