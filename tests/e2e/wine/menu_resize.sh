#!/usr/bin/env bash
# Size 0.5 from the popup menu rebuilds the clock at half its size, cut to the smaller face, and
# keeps the choice in the settings file.
. "$(dirname "$0")/lib/session.sh"
start_session menu_resize
launch_app "2026-01-01 10:20:00"
wait_for_window Form1
read -r X Y W H <<<"$GEOMETRY"
choose_half_size

half_size() {
    local geometry
    geometry="$(window_geometry Form1)" || return 1  # gone while the clock is rebuilt
    read -r X2 Y2 W2 H2 <<<"$geometry"
    [ "$W2" -eq $((W / 2)) ] && [ "$H2" -eq $((H / 2)) ]
}
until_true 10 half_size || fail "the clock is ${W2:-?}x${H2:-?} after choosing 0.5, not $((W / 2))x$((H / 2))"
outline_holds() { screenshot resized && pixels outline "$WORK/resized.png" "$X2" "$Y2" "$W2" "$H2" "$BACKDROP"; }
until_true 10 outline_holds || fail "the smaller clock is not cut to its face"
# The second line of the settings file is the divisor: size 0.5 is 2.
[ "$(sed -n 2p "$WORK/app/ZapisNastroika.txt" 2>/dev/null | tr -d '\r')" = 2 ] || fail "the size was not saved"
pass
