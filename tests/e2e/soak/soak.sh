#!/usr/bin/env bash
# A soak on a real X desktop: COUNT random user actions (hovers, drags, clicks and double clicks on
# the face, sizes and skins from the tray menu, hide and show, workspace switches), seeded by SEED,
# on the desktop of tests/e2e/qt (RC_WM chooses the window manager), each followed by the checks:
# one clock process, alive, its log clean; its window cut round (X shape); the knob on the
# countdown hand's tip when shown, right after a size or skin change too; the hover bar beside the
# face, not over it; the face wholly on the screen; nothing flagged as demanding attention; the settings file whole; on another workspace, no
# knob left there without the clock, and a double click on the icon bringing the clock there.
# SOAK_KEEP_GOING=1 goes on past a broken check (not past a crash) and counts each kind at the
# end, for a long run.
#
#   soak.sh [COUNT] [SEED]     (100 actions, seed 1 by default)
. "$(dirname "$0")/../qt/lib/desktop.sh"
. "$(dirname "$0")/../gnome/lib/quiet.sh"
COUNT="${1:-100}" SEED="${2:-1}"
start_desktop "soak-$SEED" --no-sound
watch_attention
launch_clock "$(date '+%Y-%m-%d %H:%M:%S')"
wait_shown Form1 >/dev/null
export WORK CLOCK_PID TRAY_HOST_CLASS SOAK_KEEP_GOING
python3 "$(dirname "$0")/soak.py" "$COUNT" "$SEED" | tee "$WORK/soak.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "$(grep -A 20 '^[0-9]* actions in' "$WORK/soak.log" || grep '^FAIL' "$WORK/soak.log" | tail -n 1)"
pass "$(tail -n 1 "$WORK/soak.log")"
