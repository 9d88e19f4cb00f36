#!/usr/bin/env bash
# Makes the README's pictures with the real Linux program on a virtual display: the clock at two
# sizes and with a skin, the notification icon's menu, the alarm and the countdown being set, and
# the clock on a desktop at 200 %. Writes docs/images/*.png.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/docs/images"
mkdir -p "$OUT"
ninja -C "$ROOT/build" roundclock >/dev/null

# One desktop per picture, as the end-to-end tests make them; DPI, when set, is the desktop's Xft.dpi
# (192 for 200 %), on a screen large enough for the clock's window at that scale.
picture() {
    local name=$1 settings=$2 action=$3
    (
        [ -n "${DPI:-}" ] && SCREEN_SIZE=1920x1200
        . "$ROOT/tests/e2e/qt/lib/desktop.sh"
        start_desktop "picture-$name"
        xsetroot -solid "#3a6ea5"
        [ -n "${DPI:-}" ] && echo "Xft.dpi: $DPI" | xrdb -merge
        [ -n "$settings" ] && printf '%b' "$settings" | sed "s|@APP@|$WORK/app|" >"$WORK/app/ZapisNastroika.txt"
        launch_clock "2026-05-04 10:08:36"
        read -r X Y W H <<<"$(wait_shown Form1)"
        sleep 1
        "$action" "$X" "$Y" "$W" "$H"
        sleep 0.4
        import -window root "$WORK/shot.png"
        convert "$WORK/shot.png" -crop "$CROP" +repage "$OUT/$name.png"
        xdotool mouseup 1 2>/dev/null || true
        pass "docs/images/$name.png"
    )
}

# Over the face: the hover bar and the knob come. The margins grow with the clock's scale.
hover() {
    local k=1
    [ "$3" -ge 400 ] && k=2
    xdotool mousemove $(($1 + $3 / 2 - 30)) $(($2 + $4 / 2 + 30))
    sleep 0.2
    xdotool mousemove $(($1 + $3 / 2 - 25)) $(($2 + $4 / 2 + 35))
    CROP="$(($3 + 80 * k))x$(($4 + 30 * k))+$(($1 - 15 * k))+$(($2 - 15 * k))"
}

# Onto the knob at 12, press the handle, and drag it round to (dx, dy) from the centre.
drag_handle() {
    local x=$1 y=$2 w=$3 h=$4 dx=$5 dy=$6 first=$7
    hover "$x" "$y" "$w" "$h"
    local kx=$((x + w / 2)) ky=$((y + 2))
    xdotool mousemove "$kx" "$ky"
    sleep 0.2
    xdotool mousemove "$kx" $((ky + 1))
    sleep 0.2
    xdotool mousedown 1
    xdotool mousemove $((kx + first)) $((ky + 1))
    local steps=12 i
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((kx + first + (x + w / 2 + dx - kx - first) * i / steps)) $((ky + 1 + (y + h / 2 + dy - ky - 1) * i / steps))
        sleep 0.03
    done
    CROP="$((w + 80))x$((h + 30))+$((x - 15))+$((y - 15))"
}

alarm() { drag_handle "$@" -62 40 -1; }
countdown() { drag_handle "$@" 70 30 1; }

menu() {
    open_tray_menu
    xdotool key Down Down Down Right
    sleep 0.3
    read -r _ mx my mw mh <<<"$(popup_menus | sort -k4 -n | head -1)"
    CROP="420x280+$((1280 - 420))+0"
}

picture clock "" hover
picture clock-half '\r\n2\r\n' hover
picture clock-skin '@APP@/Skin/night.png\r\n1\r\n' hover
picture menu "" menu
picture alarm "" alarm
picture countdown "" countdown
DPI=192 picture clock-200 "" hover
