#!/usr/bin/env bash
# A soak of the Windows program under Wine: COUNT random user actions (hovers, drags, clicks and
# double clicks on the face, a size or several sizes in a row from the notification icon's menu,
# each rebuilding the clock, skins chosen or cancelled in the file dialog, hide and show, countdowns
# set with the handle), seeded by SEED, each followed by the checks: one program, alive, its log
# free of crashes; one clock window, cut round (X shape); the knob on the countdown hand's tip when
# shown; the hover bar beside the face, not over it; nothing flagged as demanding attention; the
# settings file whole. E2E_ALL_CHECKS=1 adds the checks of faults being mended now: the face wholly
# on the screen, and the knob on the tip right after a size or skin change.
#
#   soak.sh [COUNT] [SEED]     (SOAK_COUNT or 50 actions: the suite's short run, about two
#                               minutes; SOAK_SEED or seed 1)
#
# The long run is the same script with a bigger count: tests/e2e/wine/soak.sh 1000 7.
. "$(dirname "$0")/lib/session.sh"
COUNT="${1:-${SOAK_COUNT:-50}}" SEED="${2:-${SOAK_SEED:-1}}"
start_session "soak-$SEED"
python3 "$E2E_ROOT/tests/e2e/lib/x_desktop.py" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err" &
WATCH_PID=$!
trap 'kill "$WATCH_PID" 2>/dev/null; cleanup' EXIT
until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
launch_app "$(date '+%Y-%m-%d %H:%M:%S')"
wait_for_window Form1
export WORK APP_PID E2E_ALL_CHECKS
python3 "$E2E_LIB/soak.py" "$COUNT" "$SEED" | tee "$WORK/soak.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "$(grep '^FAIL' "$WORK/soak.log" | head -n 1)"
pass
