#!/usr/bin/env bash
# activate.sh x11|overlay: the host's activation of the icon (what waybar sends on a left click)
# brings back a clock hidden with the hover bar's left button, as the left double click does.
# Neither the start, the hover bar, nor the clock's coming back asks for the user's attention.
. "$(dirname "$0")/lib/session.sh"
MODE="${1:-x11}"
start_session "activate-$MODE" 1
launch_clock "$MODE"
until_true 15 eval 'sni item >/dev/null 2>&1' || fail "no icon registered with the StatusNotifierWatcher"
start_pointer || fail "no pointer on the session"
read -r X Y W H <<<"$(face_box)" || fail "the clock never stood still on the screen"
[ -z "$(urgent_windows)" ] || fail "at start sway marks these windows as asking for attention: $(urgent_windows)"

# hide_clock: the pointer over the face, away from the hands' common end, brings the hover bar;
# its hide button is the bar's left 26 pixels. Through XWayland where the bar and the knob stand
# is sway's choice, so both are looked up, and the button is pressed where the knob is not; an
# overlay's bar is found on the screen beside the face, clear of the knob over its top. Tried
# again from the start should the bar go (it does 5 seconds after it came) before the click.
hide_clock() {
    pointer_to $((X + W / 2 - 40)) $((Y + H / 2 + 40))
    pointer_to $((X + W / 2 - 39)) $((Y + H / 2 + 40))
    if [ "$MODE" = overlay ]; then
        bar() { screenshot bar && shot box "$WORK/bar.ppm" $((X + W)) "$Y" $((X + W + 80)) $((Y + H)) "$BACKDROP" 2>/dev/null; }
        until_true 3 eval '[ -n "$(bar)" ]' || return 1
        read -r BX BY _ _ <<<"$(bar)"
        pointer_to $((BX + 13)) $((BY + 8))
        pointer_click
        until_true 2 eval '! clock_shown'
        return
    fi
    until_true 3 eval '[ -n "$(window_rect Form2 48 17)" ]' || return 1
    [ -z "$(urgent_windows)" ] || fail "with the hover bar up sway marks these windows as asking for attention: $(urgent_windows)"
    local BX BY KX KY KW KH PX PY dx
    read -r BX BY _ _ <<<"$(window_rect Form2 48 17)"
    read -r KX KY KW KH <<<"$(window_rect Form3 15 16)"
    for dx in 3 7 11 15 19 23; do
        PX=$((BX + dx)) PY=$((BY + 8))
        [ -z "$KX" ] || [ "$PX" -lt "$KX" ] || [ "$PX" -ge $((KX + KW)) ] || [ "$PY" -lt "$KY" ] ||
            [ "$PY" -ge $((KY + KH)) ] && break
    done
    pointer_to "$PX" "$PY"
    pointer_click
    until_true 2 eval '[ -z "$(window_rect Form1 200 200)" ]'
}
until_true 20 hide_clock || fail "the hover bar's left button did not hide the clock"

sni activate || fail "the icon cannot be activated"
until_true 5 clock_shown || fail "the host's activation did not bring the clock back"
read -r X Y W H <<<"$(face_box)" || fail "the clock came back but never stood still"
[ "$W" -ge 199 ] && [ "$W" -le 201 ] || fail "the clock came back ${W}x${H}"
[ -z "$(urgent_windows)" ] || fail "the clock came back asking for attention: $(urgent_windows)"
pass "the hidden clock came back at $X,$Y on the host's activation ($MODE)"
