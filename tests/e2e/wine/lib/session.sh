# Sourced by every test: one Wine desktop of its own per test, torn down whatever happens.
#
#   start_session NAME   a fresh X server with a window manager, the shared Wine prefix, an ALSA
#                        default device that writes what is played to $WORK/sound.raw, and a copy
#                        of the portable folder in $WORK/app (the program writes its settings there)
#   launch_app TIME      roundclock.exe with the wall clock starting at TIME ("2026-01-01 10:20:00");
#                        only the program runs on that clock: Wine's server, services and desktop
#                        are started before it (start_wine), their output in $WORK/wine.log
#   restart_wine         Wine stopped and started again, for a test that starts the program anew
#   wine_helper NAME     the path of tests/e2e/wine/lib/NAME.cpp cross-built into a Windows program
#   pass / fail MSG      the test's verdict
#   watch_sound          notes every sound played from now on, for sound_bursts
#   use_dpi DPI          from here on a Wine prefix of its own whose screen has DPI dots per inch
#   use_own_prefix NAME  from here on a Wine prefix of the test's own
#   caught_up            waits until the program has read every pointer event made so far
#   hover_face, fresh_hover_bar, hide_with_bar, drag_handle, choose_half_size, open_skin_dialog,
#   use_bulgarian_locale, cover: the user's steps the tests share (each described where it is)
# Every wait is bounded; the trap kills Wine, the window manager and the X server.

E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)"
E2E_LIB="$E2E_ROOT/tests/e2e/wine/lib"
E2E_BUILD="$E2E_ROOT/build/e2e-wine"
DIST="${ROUNDCLOCK_DIST:-$E2E_ROOT/build/dist/windows/RoundClock}"
FAKETIME_LIB="${FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}"
SCREEN_W=1024
SCREEN_H=768
BACKDROP="#ff00ff"  # a colour the clock never shows, so outline checks can tell window from desktop

export WINEPREFIX="$E2E_ROOT/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers

TEST_NAME=""
WORK=""
XVFB_PID=""
WM_PID=""
APP_PID=""
DESKTOP_PID=""
SOUND_WATCH_PID=""
COVER_PID=""
COVER="#00ff00"  # the colour of the window that cover opens, which the clock never shows either

fail() {
    echo "FAIL $TEST_NAME: $*" >&2
    [ -n "$WORK" ] && echo "     (screenshots and logs in $WORK)" >&2
    exit 1
}

# program_crash: the first line of a crash of roundclock.exe in its log; false when it did not crash.
# Wine's debugger reports a crash with the list of processes, the one that crashed marked (D): a
# crash it names of another process (one the program started) is that process's. Wine's services
# write to wine.log, not here.
program_crash() {
    local log="$WORK/app.log"
    grep -qs "Unhandled" "$log" || return 1
    if grep -qs "^[0-9a-f]* (D) " "$log" && ! grep -s "^[0-9a-f]* (D) " "$log" | grep -qi 'roundclock\.exe'; then
        echo "pass: a crash in $log is not the program's: $(grep -m1 "^[0-9a-f]* (D) " "$log")" >&2
        return 1
    fi
    grep -m1 "Unhandled" "$log"
}

pass() {
    # A crash after the last check would otherwise go unnoticed.
    local crash
    [ -n "$WORK" ] && crash="$(program_crash)" && fail "the program crashed: $crash"
    echo "ok   $TEST_NAME"
    exit 0
}

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$DESKTOP_PID" ] && kill "$DESKTOP_PID" 2>/dev/null
    [ -n "$SOUND_WATCH_PID" ] && kill "$SOUND_WATCH_PID" 2>/dev/null
    [ -n "$COVER_PID" ] && kill "$COVER_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null || true
}

# until SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds; false after SECONDS.
until_true() {
    local limit=$(( $(date +%s%N) + $1 * 1000000000 ))
    shift
    while ! "$@"; do
        [ "$(date +%s%N)" -lt "$limit" ] || return 1
        sleep 0.2
    done
}

prepare_prefix() {
    # One prefix for all tests, made on first use; the lock keeps concurrent runs from racing.
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.roundclock-ready" ]; then
            rm -rf "$WINEPREFIX"
            timeout 300 wineboot -i >"$E2E_BUILD/wineboot.log" 2>&1 || exit 1
            # Sound through ALSA, which the session points at a file.
            timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >>"$E2E_BUILD/wineboot.log" 2>&1 || exit 1
            timeout 60 wineserver -w
            touch "$WINEPREFIX/.roundclock-ready"
        fi
    ) 9>"$E2E_BUILD/prefix.lock"
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# An X server with a window manager. Another program's X server starting at the same moment can
# take the display this one chose, so the caller tries again on failure.
start_desktop() {
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -f "$WORK/display"
    # Xvfb picks a free display itself and writes its number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    until_true 20 test -s "$WORK/display" || return 1
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    until_true 20 wm_running
}

start_session() {
    TEST_NAME="$1"
    trap cleanup EXIT
    trap "exit 1" INT TERM
    [ -x "$DIST/roundclock.exe" ] || fail "no program at $DIST (run scripts/build-windows.sh)"
    WORK="$E2E_BUILD/$TEST_NAME"
    rm -rf "$WORK"
    mkdir -p "$WORK/home"
    cp -r "$DIST" "$WORK/app"

    local attempt
    for attempt in 1 2 3; do
        start_desktop && break
        [ "$attempt" -lt 3 ] || fail "the X server or the window manager did not start (see $WORK/*.log)"
    done
    xsetroot -solid "$BACKDROP"
    prepare_prefix || fail "could not prepare the Wine prefix (see $E2E_BUILD/wineboot.log)"

    # ALSA reads its configuration from the home folder.
    export HOME="$WORK/home"
    cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$WORK/sound.raw"
    format "raw"
}
ASOUND
    start_wine
}

# wine_helper NAME: tests/e2e/wine/lib/NAME.cpp built into $E2E_BUILD/NAME.exe (again when it changed).
wine_helper() {
    local source="$E2E_LIB/$1.cpp" exe="$E2E_BUILD/$1.exe"
    if [ ! -f "$exe" ] || [ "$source" -nt "$exe" ]; then
        x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -municode -static "$source" -o "$exe.$$" \
            >>"$E2E_BUILD/helpers.log" 2>&1 && mv "$exe.$$" "$exe" || fail "could not build $1.exe (see $E2E_BUILD/helpers.log)"
    fi
    echo "$exe"
}

# Wine's first program of a session starts its server, its services (device drivers among them) and
# its desktop, each inheriting that program's environment and output. Started here, before the
# program and without the fake clock, they run on the real clock and write to wine.log, and what
# the program's log says is the program's own.
wine_up() {
    local holder="$1"
    # The server is kept until cleanup.
    wineserver -p >/dev/null 2>&1 </dev/null
    timeout 120 wine cmd /c exit >>"$WORK/wine.log" 2>&1 || return 1
    wine "$holder" >"$WORK/desktop.log" 2>>"$WORK/wine.log" </dev/null &
    DESKTOP_PID=$!
    until_true 60 grep -qs ready "$WORK/desktop.log" || return 1
    # A service that failed as it started has said so by now.
    ! grep -qs "Unhandled" "$WORK/wine.log"
}

# start_wine: Wine's server, services and desktop up; when Wine's own start-up fails (a start-up race
# in Wine's device host has been seen to crash it), Wine is stopped and started once more, and the
# test's output says so.
start_wine() {
    local holder attempt
    holder="$(wine_helper hold_desktop)" || exit 1
    for attempt in 1 2; do
        wine_up "$holder" && return 0
        stop_wine
        mv "$WORK/wine.log" "$WORK/wine-failed-$attempt.log" 2>/dev/null
        echo "note $TEST_NAME: Wine's own start-up failed (see $WORK/wine-failed-$attempt.log)" >&2
        echo "Wine's own start-up failed before (wine-failed-$attempt.log); Wine started again" >"$WORK/wine.log"
    done
    fail "Wine did not start twice (see $WORK/wine-failed-*.log)"
}

stop_wine() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    [ -n "$DESKTOP_PID" ] && kill "$DESKTOP_PID" 2>/dev/null
    DESKTOP_PID=""
}

restart_wine() {
    stop_wine
    start_wine
}

# use_dpi DPI: a Wine prefix of its own, a copy of the shared one made once, with the screen's
# density set to DPI, so the other tests' prefix never changes density. Call it after
# start_session, before launch_app.
use_dpi() {
    local prefix="$E2E_BUILD/wineprefix-dpi"
    stop_wine
    (
        flock 9
        step() {
            "$@" >>"$E2E_BUILD/wineboot.log" 2>&1 && return 0
            echo "use_dpi: '$*' ended with status $?" >>"$E2E_BUILD/wineboot.log"
            exit 1
        }
        if [ ! -f "$prefix/.roundclock-ready" ]; then
            rm -rf "$prefix"
            step cp -a "$WINEPREFIX" "$prefix"
        fi
        step env WINEPREFIX="$prefix" timeout 120 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$1" /f
        # The density is read when the Wine server starts: stop it so the next start has it.
        WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
        step env WINEPREFIX="$prefix" timeout 120 wineserver -w
    ) 9>"$E2E_BUILD/prefix.lock" || fail "could not set a Wine prefix to $1 dpi (see $E2E_BUILD/wineboot.log)"
    export WINEPREFIX="$prefix"
    start_wine
}

# use_own_prefix NAME: from here on a Wine prefix of the test's own, a copy of the shared one made
# once, for a test that leaves things in the prefix (an installation) that the others must not see.
use_own_prefix() {
    local prefix="$E2E_BUILD/wineprefix-$1"
    stop_wine
    (
        flock 9
        if [ ! -f "$prefix/.roundclock-ready" ]; then
            rm -rf "$prefix"
            cp -a "$WINEPREFIX" "$prefix" || exit 1
        fi
    ) 9>"$E2E_BUILD/prefix.lock" || fail "could not copy the Wine prefix to $prefix"
    export WINEPREFIX="$prefix"
    start_wine
}

# reference_dial SCALE: the path of the built-in dial drawn at SCALE times its size, as the
# program's own artwork code draws it, from the host build of the portable core.
reference_dial() {
    local tool="$E2E_BUILD/artwork_png" core="$E2E_ROOT/build/host-tools/libroundclock_core.a"
    [ -f "$core" ] || fail "no host build of the core at $core (run scripts/build-windows.sh)"
    if [ ! -x "$tool" ] || [ "$core" -nt "$tool" ] || [ "$E2E_ROOT/tools/artwork_png/main.cpp" -nt "$tool" ]; then
        c++ -std=c++20 -O2 -I"$E2E_ROOT" "$E2E_ROOT/tools/artwork_png/main.cpp" "$core" -o "$tool" ||
            fail "could not build tools/artwork_png"
    fi
    mkdir -p "$WORK/reference"
    "$tool" "$WORK/reference" --density "$1" >/dev/null || fail "artwork_png could not draw the dial"
    echo "$WORK/reference/dial_density_$1.png"
}

launch_app() {
    # Only the wall clock is faked: with file times faked too, Wine would take its prefix for stale
    # and rebuild it on every start.
    LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
        wine "$WORK/app/roundclock.exe" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# window_geometry NAME: "x y width height" of the program's visible window with this name.
window_geometry() {
    local id info
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)"
    [ -n "$id" ] || return 1
    # The window can go between the search and the look at it (Wine maps a window anew).
    info="$(xwininfo -id "$id" 2>/dev/null)" || return 1
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}' <<<"$info"
}

# wait_for_window NAME [SECONDS]: sets GEOMETRY to the window's "x y width height".
wait_for_window() {
    until_true "${2:-60}" window_geometry "$1" >/dev/null || fail "window $1 did not appear"
    GEOMETRY="$(window_geometry "$1")"
}

# The drags ask where the pointer is when the program takes a press or a release, so on a busy
# machine a move made before that would be missed. Wine answers a window manager's ping once it
# has read the X events before it, which it hands the program's message queue in the same pass.
caught_up() {
    python3 "$E2E_ROOT/tests/e2e/lib/x_desktop.py" ping \
        "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)" 10 ||
        fail "the program did not answer a ping within 10 s"
}

# The popup menus of the program now open: "id x y width height" per line. Menus are the program's
# mapped windows that have no name.
app_popups() {
    xwininfo -root -tree | awk '/\("roundclock.exe" "roundclock.exe"\)/ && /has no name/ {print $1}' |
        while read -r id; do
            xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
                /Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
                /Map State: IsViewable/{v=1} END{if (v && w > 1 && h > 1) print id, x, y, w, h}'
        done
}

screenshot() { import -window root "$WORK/$1.png"; }

# drawn_screenshot NAME X Y W H: a screenshot taken once the clock at X,Y shows its whole face, so
# that nothing missing from it is put down to a window not yet painted.
drawn_screenshot() {
    face_drawn() { screenshot "$1" && [ "$(pixels disc "$WORK/$1.png" "$2" "$3" "$4" "$5" "$BACKDROP")" -eq 0 ]; }
    until_true 5 face_drawn "$@" || fail "the clock at $2 $3 is not drawn whole ($1.png)"
}

pixels() { python3 "$E2E_LIB/pixels.py" "$@"; }

popup_open() { [ -n "$(app_popups)" ]; }
popup_closed() { [ -z "$(app_popups)" ]; }

# open_tray_menu: a right button press on the notification icon; sets MENU to the menu's window.
open_tray_menu() {
    local tx ty tw th
    wait_for_window "Wine System Tray" 20
    read -r tx ty tw th <<<"$GEOMETRY"
    xdotool mousemove $((tx + 10)) $((ty + 10)) click 3
    until_true 10 popup_open || fail "no popup menu after a right button press on the icon"
    MENU="$(app_popups | head -n 1 | cut -d' ' -f1)"
}

# choose_half_size: size 0.5 from the notification icon's menu (Размер is the third item, 0.5 the
# sixth of its submenu).
choose_half_size() {
    open_tray_menu
    xdotool key --window "$MENU" Down Down Down Right Down Down Down Down Down Return 2>/dev/null
}

# skin_dialog: the window of the file dialog, the program's first named window that is not one of
# its own forms; nothing when none is open.
skin_dialog() {
    xdotool search --onlyvisible --class roundclock.exe 2>/dev/null | while read -r id; do
        name="$(xdotool getwindowname "$id" 2>/dev/null)"
        case "$name" in "" | Form[0-9] | "Default IME") ;; *) echo "$id"; break ;; esac
    done
}

# open_skin_dialog: Изглед, the second item of the notification icon's menu, and its file dialog.
open_skin_dialog() {
    open_tray_menu
    xdotool key --window "$MENU" Down Down Return 2>/dev/null
    until_true 15 eval '[ -n "$(skin_dialog)" ]' || fail "no file dialog after Изглед"
}

# use_bulgarian_locale: from here on Wine and the tools run in bg_BG.UTF-8, a Bulgarian system (ANSI
# code page 1251). The locale is built into the test folder, so the machine's own stay as they are.
use_bulgarian_locale() {
    mkdir -p "$WORK/locale"
    localedef -i bg_BG -f UTF-8 "$WORK/locale/bg_BG.UTF-8" >/dev/null 2>&1  # warnings make its status useless
    [ -f "$WORK/locale/bg_BG.UTF-8/LC_CTYPE" ] || fail "cannot build the bg_BG.UTF-8 locale (apt-get install locales)"
    # This shell cannot load it and would only warn.
    { export LOCPATH="$WORK/locale" LANG=bg_BG.UTF-8 LC_ALL=bg_BG.UTF-8; } 2>/dev/null
}

now() { date +%s.%N; }

# time_after TIME SECONDS: TIME plus SECONDS (either may have fractions, SECONDS may be negative).
time_after() { awk -v t="$1" -v d="$2" 'BEGIN { printf "%.3f\n", t + d }'; }

# before TIME: true while the time is not yet TIME.
before() { awk -v t="$1" -v n="$(now)" 'BEGIN { exit !(n < t) }'; }

# sleep_until TIME: until TIME in seconds since the epoch (fractions allowed); at once if it is past.
sleep_until() { sleep "$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; print (d > 0 ? d : 0) }')"; }

# Each sound the program plays opens the sound device anew, and the device starts its file afresh;
# the watcher notes each start, so sounds a second apart can be told apart.
watch_sound() {
    python3 "$E2E_LIB/pixels.py" watch "$WORK/sound.raw" "$WORK/sound.log" &
    SOUND_WATCH_PID=$!
}

# sound_bursts FROM [TO]: the sounds played from FROM on (and before TO), one a line: the time the
# sound started and how many of its bytes are not silence.
sound_bursts() {
    pixels bursts "$WORK/sound.log" | awk -v from="$1" -v to="${2:-9e99}" '$1 >= from && $1 < to'
}

# is_sound LOUD FILE: a sound with LOUD bytes that are not silence is the wave file FILE of the
# program's folder. The device records the samples as they are, but may add silence after them, so
# the silence is left out of the count.
is_sound() {
    python3 - "$1" "$WORK/app/$2" <<'PY'
import sys, wave
w = wave.open(sys.argv[2])
expected = sum(1 for byte in w.readframes(w.getnframes()) if byte not in (0, 0xFF))
sys.exit(0 if abs(int(sys.argv[1]) - expected) <= expected // 50 else 1)
PY
}

# hover_face X Y W H: the pointer moves over the lower face, clear of the clock's controls.
hover_face() {
    local px=$(($1 + $3 / 2 - 30)) py=$(($2 + $4 * 3 / 4))
    xdotool mousemove "$px" "$py" sleep 0.3 mousemove $((px + 5)) $((py + 5))
}

# fresh_hover_bar X Y W H: the hover bar brought up anew, so that it stays its full 5 seconds (one
# made earlier may be about to go); sets GEOMETRY to the bar's "x y width height".
fresh_hover_bar() {
    bar_gone() { ! window_geometry Form2 >/dev/null; }
    until_true 7 bar_gone || fail "the hover bar did not go away"
    hover_face "$@"
    wait_for_window Form2 5
}

# hide_with_bar: with the hover bar up (GEOMETRY its "x y width height"), its left button puts the
# clock away into the notification area; the pointer then leaves the screen's middle.
hide_with_bar() {
    local bx by bw bh
    read -r bx by bw bh <<<"$GEOMETRY"
    xdotool mousemove $((bx + 13)) $((by + bh / 2)) click 1
    xdotool mousemove 1000 740
    clock_hidden() { ! window_geometry Form1 >/dev/null; }
    until_true 5 clock_hidden || fail "the hide button did not hide the clock"
}

# drag_handle X Y W H SIDE HX HY: over the face, onto the knob at 12, the grey handle pressed and
# moved one pixel to SIDE (left sets an alarm, right a countdown), then round the dial until the
# handle's centre is at HX,HY of the clock window. The button stays down.
drag_handle() {
    local x=$1 y=$2 w=$3 h=$4 step
    [ "$5" = left ] && step=-1 || step=1
    hover_face "$x" "$y" "$w" "$h"
    until_true 5 window_geometry Form3 >/dev/null || fail "no knob on the clock after the pointer moved over it"
    # The knob stands on the countdown hand's tip, two pixels below the window's top edge.
    local kx=$((x + w / 2)) ky=$((y + 2))
    xdotool mousemove "$kx" "$ky" sleep 0.3 mousemove "$kx" $((ky + 1))
    knob_gone() { ! window_geometry Form3 >/dev/null; }
    until_true 5 knob_gone || fail "touching the knob did not turn it into the handle"
    sleep 0.3
    xdotool mousedown 1
    caught_up
    xdotool mousemove $((kx + step)) $((ky + 1)) sleep 0.1
    # Pressed one pixel below the handle's centre, which then follows the pointer pixel for pixel.
    local tx=$((x + $6)) ty=$((y + $7 + 1)) i
    for ((i = 1; i <= 12; i++)); do
        xdotool mousemove $((kx + step + (tx - kx - step) * i / 12)) $((ky + 1 + (ty - ky - 1) * i / 12)) sleep 0.03
    done
    sleep 0.3
}

# cover X Y W H: a plain window of the colour COVER over this area, opened last and so on top of
# every window that is not kept topmost.
cover() {
    xmessage -bg "$COVER" -geometry "${3}x${4}+${1}+${2}" " " >/dev/null 2>&1 &
    COVER_PID=$!
    until_true 10 window_geometry xmessage >/dev/null || fail "the covering window did not open"
    sleep 0.5
}

# uncover: the covering window closed, and a moment left for the window manager to settle: a popup
# menu opened at once after it has been seen to close again by itself.
uncover() {
    kill "$COVER_PID"
    COVER_PID=""
    cover_gone() { ! window_geometry xmessage >/dev/null; }
    until_true 5 cover_gone || fail "the covering window did not close"
    sleep 1
}
