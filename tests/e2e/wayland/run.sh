#!/usr/bin/env bash
# End-to-end tests of the Linux program on a Wayland session (sway, headless): builds the
# ready-to-run folder (unless ROUNDCLOCK_DIST names one), runs each test of the table below on a
# session of its own, and ends with "N passed, M failed".
set -uo pipefail
SUITE_DIR="$(cd "$(dirname "$0")" && pwd)"
. "$SUITE_DIR/../lib/suite.sh"

[ -n "${ROUNDCLOCK_DIST:-}" ] || suite_prepare "$ROOT/build/e2e-wayland" "the program" build_linux_program

# Each test and its arguments: the clock through XWayland and as an overlay, at scale 1 and 2; the
# overlay over a focused window, dragged and resized, and its hover bar, knob and handle, at scale
# 1 and 2; its double click beneath the windows and click back above; the icon's activation and waybar's own menu of it, through XWayland and as an overlay;
# the overlay when the X server named is not there, and without a notification area.
TESTS=(
    "clock.sh x11 1"
    "clock.sh x11 2"
    "clock.sh overlay 1"
    "clock.sh overlay 2"
    "overlay.sh 1"
    "overlay.sh 2"
    "overlay_handle.sh 1"
    "overlay_handle.sh 2"
    "overlay_layers.sh"
    "activate.sh x11"
    "activate.sh overlay"
    "host_menu.sh x11"
    "host_menu.sh overlay"
    "fallback.sh"
    "no_host.sh"
)

suite_run 120 "${TESTS[@]}"
