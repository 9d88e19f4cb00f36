#!/usr/bin/env bash
# The pointer over the face brings the hover bar right beside the dial and the knob onto the tip of
# the countdown hand at 12; about 5 s later both go. The bar's right button ends the program: the
# settings are written and the process exits.
. "$(dirname "$0")/lib/desktop.sh"
start_desktop hover_bar
launch_clock "2026-01-01 10:20:00"
read -r X Y W H <<<"$(wait_shown Form1)"
sleep 0.5
shown Form2 && fail "the hover bar is shown before the pointer came over the face"

xdotool mousemove $((X + 70)) $((Y + 120))
sleep 0.2
xdotool mousemove $((X + 75)) $((Y + 125))
until_true 5 shown Form2 || fail "no hover bar after the pointer came over the face"
APPEARED=$(date +%s%N)
pointer_away
[ "$(geometry "$(window_of Form2)")" = "$((X + W)) $((Y + 17)) 48 17" ] ||
    fail "the bar is at $(geometry "$(window_of Form2)"), not 48x17 with its left edge at the clock's right edge $((X + W)) and its top 17 px below the clock's top $Y"
shown Form3 || fail "no knob with the hover bar"
read -r KX KY KW KH <<<"$(geometry "$(window_of Form3)")"
awk -v kx=$((2 * KX + KW)) -v ky=$((2 * KY + KH)) -v x=$((2 * (X + 100))) -v y=$((2 * (Y + 2))) \
    'BEGIN{exit !((kx - x) ^ 2 <= 4 && (ky - y) ^ 2 <= 4)}' ||
    fail "the knob (${KW}x${KH} at $KX,$KY) is not centred on the tip of the hand at 12, $((X + 100)),$((Y + 2))"

since_appeared() { echo $((($(date +%s%N) - APPEARED) / 100000000)); }
# Still there three and a half seconds after it came, however long the checks above took; the
# margin to its five seconds covers a slow look at the windows.
left=$((3500 - ($(date +%s%N) - APPEARED) / 1000000))
[ "$left" -gt 0 ] && sleep "$(awk -v ms="$left" 'BEGIN { print ms / 1000 }')"
shown Form2 || fail "the hover bar went after only $(since_appeared) tenths of a second"
until_true 4 eval '! shown Form2' || fail "the hover bar is still there $(since_appeared) tenths of a second after it came"
GONE=$(since_appeared)
[ "$GONE" -le 65 ] || fail "the hover bar went only $GONE tenths of a second after it came"
shown Form3 && fail "the knob stayed after the hover bar went, with no countdown running"

[ -e "$WORK/app/ZapisNastroika.txt" ] && fail "a settings file was written before the program was closed"
xdotool mousemove $((X + 70)) $((Y + 120))
sleep 0.2
xdotool mousemove $((X + 75)) $((Y + 125))
until_true 5 shown Form2 || fail "no hover bar the second time the pointer came over the face"
read -r BX BY _ _ <<<"$(geometry "$(window_of Form2)")"
xdotool mousemove $((BX + 40)) $((BY + 8)) click 1
until_true 10 eval '! clock_running' || fail "the close button of the hover bar did not end the program"
[ "$(od -An -c "$WORK/app/ZapisNastroika.txt" 2>/dev/null | tr -d ' \n')" = '\r\n1\r\n' ] ||
    fail "the settings file holds [$(od -An -c "$WORK/app/ZapisNastroika.txt" 2>&1 | tr -s ' ')], not the built-in dial at size 1"
pass "the bar came at $((X + W)),$((Y + 17)) beside the dial, went after $GONE tenths of a second, and its close button ended the program with the settings saved"
