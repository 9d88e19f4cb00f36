# Sourced by every test of this folder: a desktop of its own for each test, torn down whatever
# happens, so that one test's stuck menu or crashed clock cannot spoil the next.
#
#   start_desktop NAME [--no-tray] [--no-sound] [--resizable]
#       an X server on a free display (-noreset, open only to the test's programs) painted
#       $BACKDROP, openbox, trayer in the top right corner, a PulseAudio server whose one device is
#       the null sink "rcnull", and a copy of the ready-to-run folder in $WORK/app (the clock writes
#       its settings file there);
#       --resizable: an X server whose screen xrandr -s can resize (Xephyr inside Xvfb).
#       RC_WM=kwin_x11 (with trayer) or RC_WM=xfwm4 (compositing, with Xfce's panel as the tray
#       host) puts another window manager in openbox's place; tests/e2e/kwin and tests/e2e/xfce
#       run chosen tests of this folder on those desktops.
#   launch_clock TIME      the clock, its wall clock starting at TIME ("2026-01-01 10:14:55")
#   wait_shown ROLE        waits until the program's window of that role (Form1 is the clock) is
#                          on the screen and prints "x y width height"
#   hide_clock             hides the clock the way a user does: the hide button of the hover bar
#   hover_face             the pointer over the face, away from its controls: the hover bar and knob
#   grab_handle SIDE       onto the knob, press the handle and move one pixel to SIDE (-1 left: an
#                          alarm, 1 right: a countdown); the button stays down
#   drag_held_to X Y       the held handle's centre, in steps, to pixel X,Y of the clock window
#   pointer_away           the pointer to the desktop's bottom left corner, off every window
#   caught_up              waits until the program has taken every pointer event made so far; the
#                          drags ask where the pointer is when they take a press or a release, so
#                          a move made before that would be missed on a busy machine
#   alarm_time_of DX DY    "HOUR MINUTE SHARE": the alarm set by letting the handle go with its
#                          centre DX, DY px (DX < 0, DY down) from the reference point, and how far
#                          into that minute (0..1) the place lies
#   tray_icon              the X window of the clock's icon in the notification area
#   tray_icons             every shown X window of the program in the notification area, one a line
#   windows_of ROLE        every X window of the program with this role, shown or not, one a line
#   popup_menus            the program's open popup menus, "id x y width height" per line
#   open_tray_menu         a right button press on the icon; waits for the menu
#   at_tenths N            waits until N tenths of a second have passed since launch_clock
#   start_recording / sound_peak   what the null sink plays, and its loudest sample so far (0..1)
#   ring_count             how many rings of the alarm sound are recorded so far
#   screenshot NAME        the screen as $WORK/NAME.ppm
#   check ...              lib/checks.py on screenshots and the X server
#   pass / fail / skip MESSAGE   the verdict, with its reason
# Every wait is bounded.

QT_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ROOT="$(cd "$QT_E2E_DIR/../../.." && pwd)"
DIST="${ROUNDCLOCK_DIST:-$ROOT/build/dist/linux}"
FAKETIME_LIB="${FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}"
BACKDROP="#ff00ff"  # a colour no face or menu shows, so the desktop is told from the clock
SCREEN_SIZE="${SCREEN_SIZE:-1280x800}"  # a dense-screen test asks for more
RC_WM="${RC_WM:-openbox}"  # or kwin_x11, or xfwm4 (with Xfce's panel as the tray host)
TRAY_HOST_CLASS="trayer"
[ "$RC_WM" = xfwm4 ] && TRAY_HOST_CLASS="xfce4-panel"

TEST_NAME=""
WORK=""
RUNTIME=""
PIDS=()
CLOCK_PID=""
RECORDER_PID=""

. "$QT_E2E_DIR/../lib/outcome.sh"

cleanup() {
    end_processes
    [ -n "$RUNTIME" ] && rm -rf "$RUNTIME"
}

# background COMMAND...: starts COMMAND in the background and has the cleanup end it.
background() {
    "$@" &
    PIDS+=("$!")
}

# until_true SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false after SECONDS.
until_true() {
    local limit=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$limit" ] || return 1
        sleep 0.1
    done
}

check() { python3 "$QT_E2E_DIR/lib/checks.py" "$@"; }

# The window manager, from RC_WM. KWin and xfwm4 talk to their settings over a session bus, which
# they get on a bus of their own; the clock stays off it, so that its icon goes to the X tray host
# on every one of them. Each has two workspaces at least.
start_window_manager() {
    case "$RC_WM" in
    openbox)
        background openbox --sm-disable >"$WORK/openbox.log" 2>&1
        ;;
    kwin_x11)
        mkdir -p "$HOME/.config"
        printf '[Desktops]\nNumber=2\nRows=1\n' >"$HOME/.config/kwinrc"
        start_wm_bus
        DBUS_SESSION_BUS_ADDRESS="$WM_BUS" XDG_CONFIG_HOME="$HOME/.config" \
            background kwin_x11 --replace >"$WORK/kwin.log" 2>&1
        ;;
    xfwm4)
        start_wm_bus
        DBUS_SESSION_BUS_ADDRESS="$WM_BUS" background /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd \
            >"$WORK/xfconfd.log" 2>&1
        DBUS_SESSION_BUS_ADDRESS="$WM_BUS" background xfwm4 --compositor=on >"$WORK/xfwm4.log" 2>&1
        ;;
    *) fail "RC_WM=$RC_WM: no such window manager here (openbox, kwin_x11 or xfwm4)" ;;
    esac
}

# A session bus for the desktop's own programs, with no services to start: whatever it would start
# would outlive the test.
start_wm_bus() {
    WM_BUS="unix:path=$RUNTIME/wm-bus"
    cat >"$RUNTIME/wm-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$WM_BUS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    background dbus-daemon --config-file="$RUNTIME/wm-bus.conf" --nofork >"$WORK/wm-bus.log" 2>&1
    until_true 10 test -S "$RUNTIME/wm-bus" || fail "the desktop's bus did not start"
}

# The notification area: trayer in the top right corner, or on Xfce its panel along the top with
# the notification area at its right end.
start_tray_host() {
    if [ "$RC_WM" = xfwm4 ]; then
        local config="$HOME/.config/xfce4/xfconf/xfce-perchannel-xml"
        mkdir -p "$config"
        cp "$QT_E2E_DIR/../xfce/xfce4-panel.xml" "$config/"
        DBUS_SESSION_BUS_ADDRESS="$WM_BUS" XDG_CONFIG_HOME="$HOME/.config" \
            background xfce4-panel >"$WORK/panel.log" 2>&1
    else
        background trayer --edge top --align right --widthtype request --height 24 --transparent false \
            >"$WORK/trayer.log" 2>&1
    fi
}

start_desktop() {
    TEST_NAME="$1"
    shift
    local tray=1 sound=1 resizable=0
    for option in "$@"; do
        case "$option" in
        --no-tray) tray=0 ;;
        --no-sound) sound=0 ;;
        --resizable) resizable=1 ;;
        esac
    done
    trap cleanup EXIT
    trap 'exit 1' INT TERM
    [ -x "$DIST/roundclock" ] || fail "no program at $DIST/roundclock (build the target roundclock)"

    WORK="${E2E_WORK:-$ROOT/build/e2e-qt}/$TEST_NAME"
    rm -rf "$WORK"
    mkdir -p "$WORK/home"
    cp -r "$DIST" "$WORK/app"
    rm -f "$WORK/app/ZapisNastroika.txt"
    # Sockets want a short path; this one holds PulseAudio's and is the session's runtime folder.
    RUNTIME="$(mktemp -d /tmp/rc-e2e.XXXXXX)"
    chmod 700 "$RUNTIME"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME"
    # No desktop bus: the notification icon goes to the X tray host, and nothing starts a bus
    # daemon that would outlive the test.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$RUNTIME/no-bus"
    unset QT_QPA_PLATFORMTHEME
    export QT_QPA_PLATFORM=xcb

    # Only the test's own programs may connect to its X servers. Without a cookie any local program
    # may, and on a shared machine one meant for another display of the same number (a window
    # manager or compositor started by hand on a display it failed to open, say) lands on this
    # desktop and paints over it. A server takes every cookie of its -auth file, whatever display
    # the entry names; the programs find theirs by display number, added once it is known.
    export XAUTHORITY="$RUNTIME/Xauthority"
    local cookie
    cookie="$(mcookie)"
    : >"$XAUTHORITY"
    xauth -q add :0 MIT-MAGIC-COOKIE-1 "$cookie" || fail "no X authority file"

    # Xvfb chooses a free display itself and writes its number once it takes connections.
    exec 3>"$WORK/display"
    background Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${SCREEN_SIZE}x24" -noreset -nolisten tcp \
        >"$WORK/xvfb.log" 2>&1
    exec 3>&-
    until_true 20 test -s "$WORK/display" || fail "the X server did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
    if [ "$resizable" = 1 ]; then
        # Xvfb's screen keeps its size; a nested Xephyr's follows RandR (xrandr -s WxH).
        exec 3>"$WORK/display"
        background Xephyr -displayfd 3 -auth "$XAUTHORITY" -screen "$SCREEN_SIZE" -resizeable -noreset -nolisten tcp \
            >"$WORK/xephyr.log" 2>&1
        exec 3>&-
        until_true 20 test -s "$WORK/display" || fail "the nested X server did not start"
        export DISPLAY=":$(head -n 1 "$WORK/display")"
        xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
    fi
    xsetroot -solid "$BACKDROP" || fail "the desktop's backdrop could not be set"
    xdotool mousemove 5 "$((${SCREEN_SIZE#*x} - 5))"  # the pointer off the clock: no hover bar

    start_window_manager
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    until_true 30 wm_running || fail "the window manager $RC_WM did not start"
    if [ "$RC_WM" != openbox ]; then
        background python3 "$QT_E2E_DIR/lib/backdrop.py" "${BACKDROP#\#}" >"$WORK/backdrop.log" 2>&1
        until_true 10 grep -qs '^shown' "$WORK/backdrop.log" || fail "the desktop's backdrop window did not show"
    fi

    if [ "$tray" = 1 ]; then
        start_tray_host
        until_true 30 check tray-owner || fail "the tray host did not start"
    fi

    if [ "$sound" = 1 ]; then
        export PULSE_SERVER="unix:$RUNTIME/sound"
        background pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
            --log-target=file:"$WORK/pulse.log" \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$RUNTIME/sound" \
            -L "module-null-sink sink_name=rcnull"
        until_true 20 pactl info >/dev/null 2>&1 || fail "the sound server did not start"
        pactl set-default-sink rcnull || fail "no null sink"
    else
        export PULSE_SERVER="unix:$RUNTIME/no-sound-server"
    fi
}

launch_clock() {
    LAUNCHED_AT=$(date +%s%N)
    LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$WORK/app/roundclock" >"$WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
}

# Whole seconds since launch_clock, which is how far the clock's fake time has run.
since_launch() { echo $((($(date +%s%N) - LAUNCHED_AT) / 1000000000)); }

# at_tenths TENTHS: waits until TENTHS tenths of a second have passed since launch_clock.
at_tenths() {
    local left=$((LAUNCHED_AT + $1 * 100000000 - $(date +%s%N)))
    [ "$left" -gt 0 ] && sleep "$((left / 1000000000)).$(printf '%09d' $((left % 1000000000)))"
    return 0
}

clock_running() { kill -0 "$CLOCK_PID" 2>/dev/null; }

# The program's X windows. A search that meets a window being destroyed (the hover bar goes by
# itself) dies of an X error with nothing printed, so that search is made again.
program_windows() {
    local err="$WORK/search.err" ids try
    for try in 1 2 3 4 5; do
        ids="$(xdotool search --class roundclock 2>"$err")"
        grep -q "X Error" "$err" || break
        sleep 0.05
    done
    [ -n "$ids" ] && echo "$ids"
    return 0
}

# window_of ROLE: the program's X window with this role, the one on the screen first.
window_of() {
    local id found=""
    for id in $(program_windows); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$1\"" || continue
        if mapped "$id"; then
            echo "$id"
            return 0
        fi
        found="$id"
    done
    [ -n "$found" ] && echo "$found"
}

mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# geometry ID: "x y width height". Without an id xwininfo would wait for a click on a window.
geometry() {
    [ -n "$1" ] || { echo "geometry: no window to measure" >&2; return 1; }
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
        END{print x, y, w, h}'
}

shown() {
    local id
    id="$(window_of "$1")"
    [ -n "$id" ] && mapped "$id"
}

wait_shown() {
    until_true "${2:-20}" shown "$1" || fail "the window $1 did not appear"
    geometry "$(window_of "$1")"
}

windows_of() {
    local id
    for id in $(program_windows); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q "= \"$1\"" && echo "$id"
    done
    return 0
}

# The clock's icons: the program's shown windows that the tray host has taken into its panel (a few
# levels down: the host wraps each icon in a window of its own). tray_icon is the first of them.
tray_icon() {
    local first
    first="$(tray_icons | head -n 1)"
    [ -n "$first" ] && echo "$first"
}

tray_icons() {
    local id up level
    for id in $(program_windows); do
        mapped "$id" || continue
        up="$id"
        for level in 1 2 3 4; do
            up="$(xwininfo -children -id "$up" 2>/dev/null | awk '/Parent window id/{print $4}')"
            [ -n "$up" ] && [ "$up" != 0x0 ] || break
            if xprop -id "$up" WM_CLASS 2>/dev/null | grep -q "\"$TRAY_HOST_CLASS\""; then
                echo "$id"
                break
            fi
        done
    done
    return 0
}

# Popup menus are the program's shown windows that bypass the window manager and stand right on
# the root window (the icon in the tray bypasses it too, but lives inside the tray host; so do the
# knob and the hover bar, which carry the program's name for them as their role).
popup_menus() {
    local id
    for id in $(program_windows); do
        xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: yes" && mapped "$id" || continue
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '= "' && continue
        xwininfo -children -id "$id" | awk '/Root window id/{root=$4} /Parent window id/{parent=$4} END{exit root != parent}' &&
            echo "$id $(geometry "$id")"
    done
}

menu_open() { [ -n "$(popup_menus)" ]; }

open_tray_menu() {
    local ix iy iw ih
    until_true 10 tray_icon >/dev/null || fail "no icon in the notification area"
    read -r ix iy iw ih <<<"$(geometry "$(tray_icon)")"
    xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
    until_true 5 menu_open || fail "no popup menu after a right button press on the icon"
}

hide_clock() {
    local x y w h bx by bw bh
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    # Two moves over the face: the first one only enters it.
    xdotool mousemove $((x + w / 2 - 30)) $((y + h / 2 + 20))
    sleep 0.2
    xdotool mousemove $((x + w / 2 - 25)) $((y + h / 2 + 25))
    until_true 5 shown Form2 || fail "no hover bar over the face, so the clock cannot be hidden"
    read -r bx by bw bh <<<"$(geometry "$(window_of Form2)")"
    xdotool mousemove $((bx + 13)) $((by + 8)) click 1  # the left button of the bar hides the clock
    until_true 5 eval '! shown Form1' || fail "the hide button of the hover bar did not hide the clock"
    xdotool mousemove 5 "$((${SCREEN_SIZE#*x} - 5))"
}

hover_face() {
    local x y w h
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    # Two moves over the lower left of the face: the first one only enters it.
    xdotool mousemove $((x + w / 2 - 30)) $((y + h / 2 + 20))
    sleep 0.2
    xdotool mousemove $((x + w / 2 - 25)) $((y + h / 2 + 25))
    until_true 5 shown Form3 || fail "no knob after the pointer came over the face"
}

caught_up() {
    python3 "$QT_E2E_DIR/../lib/x_desktop.py" ping "$(window_of Form1)" 10 ||
        fail "the program did not answer a ping within 10 s"
}

pointer_away() { xdotool mousemove 5 "$((${SCREEN_SIZE#*x} - 5))"; }

# The handle is pressed one pixel below its centre, so that while the button is down the handle's
# centre is the pointer's position less one pixel of height.
grab_handle() {
    local x y w h kx ky
    hover_face
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    # The knob sits on the countdown hand's tip at 12, two pixels below the top of the face;
    # touching it puts the grey handle in its place.
    kx=$((x + w / 2)) ky=$((y + 2))
    xdotool mousemove "$kx" "$ky"
    sleep 0.2
    xdotool mousemove "$kx" $((ky + 1))
    until_true 5 eval '! shown Form3' || fail "touching the knob did not turn it into the handle"
    sleep 0.2
    xdotool mousedown 1
    caught_up
    xdotool mousemove $((kx + $1)) $((ky + 1))
    sleep 0.1
}

drag_held_to() {
    local x y w h px py tx ty i steps=12
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    [ -n "$h" ] || fail "the clock window is gone while its handle is held"
    read -r px py <<<"$(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')"
    tx=$((x + $1)) ty=$((y + $2 + 1))
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((px + (tx - px) * i / steps)) $((py + (ty - py) * i / steps))
        sleep 0.03
    done
}

# The left half of the dial reads the hour V = ((3.14 / 2 - atan(dy / dx)) / (3.14 / 30) + 30) / 5
# from the handle's place against the reference point 8 px above the pivot, dy counted upwards.
alarm_time_of() {
    awk -v dx="$1" -v dy="$((-$2))" 'BEGIN{
        v = ((3.14 / 2 - atan2(dy / dx, 1)) / (3.14 / 30) + 30) / 5; h = int(v); m = (v - h) * 60
        print h, int(m), m - int(m)}'
}

start_recording() {
    parec -d rcnull.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=100 \
        >"$WORK/sound.raw" 2>"$WORK/parec.log" &
    RECORDER_PID=$!
    PIDS+=("$RECORDER_PID")
    until_true 10 test -s "$WORK/sound.raw" || fail "nothing is recorded from the null sink"
}

sound_peak() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$WORK/sound.raw" -n stat 2>&1 | awk '/^Maximum amplitude/{print $3}'
}

# loud THRESHOLD: whether anything recorded so far is louder than THRESHOLD (0..1).
loud() { awk -v p="$(sound_peak)" -v t="$1" 'BEGIN{exit !(p != "" && p > t)}'; }

ring_count() { check rings "$WORK/sound.raw" | wc -l; }

screenshot() { import -window root -depth 8 "$WORK/$1.ppm"; }
