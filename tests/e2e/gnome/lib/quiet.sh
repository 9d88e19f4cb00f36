# The clock sits on top without asking for the user's attention: the moments that put it on top,
# run on whichever desktop the sourcing test started (GNOME's compositor here, openbox in the
# Linux suite). Needs the functions of tests/e2e/qt/lib/desktop.sh and a desktop already up.
#
#   run_quiet_on_top       start, chime, click, a start beneath the focused window, alarm minute
#   run_quiet_countdown    the end of a one-minute countdown, the clock taken out of the topmost
#                          layer by a double click before and covered meanwhile by the ordinary
#                          window, which covers the knob too
#
# From before the clock starts, every window of the program is watched for the window manager's
# attention flag (tests/e2e/lib/x_desktop.py), so a flag set and dropped again in a moment is caught too.
# After each moment (start, a quarter-hour chime, a click, an alarm minute) the clock's windows on
# the screen must be in the layer above the others and stacked above an ordinary window opened
# after the clock, which has the focus and spans the clock, as the window the user works in would.

X_DESKTOP="$(dirname "${BASH_SOURCE[0]}")/../../lib/x_desktop.py"
OTHER=""

watch_attention() {
    python3 "$X_DESKTOP" watch roundclock >"$WORK/attention.log" 2>"$WORK/attention.err" &
    PIDS+=("$!")
    until_true 10 grep -qs '^watching' "$WORK/attention.log" || fail "the attention watch did not start"
}

# no_attention MOMENT: nothing of the program has asked for attention so far.
no_attention() {
    local asked
    asked="$(grep -v '^watching' "$WORK/attention.log" | tr '\n' ';')"
    [ -z "$asked" ] || fail "$1: the window manager flagged the program's windows as demanding attention (seconds, window, role: $asked)"
}

# stacked_above ID OTHER: ID comes after OTHER in the window manager's stacking order, bottom first.
stacked_above() {
    xprop -root _NET_CLIENT_LIST_STACKING | tr -c '0-9a-fx\n' ' ' | tr ' ' '\n' | grep '^0x' |
        awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" '$1 == a {ia = NR} $1 == b {ib = NR}
            END {exit !(ia && ib && ia > ib)}'
}

# top_level ID: the child of the root window that holds ID (the window manager's frame, if any).
top_level() {
    local id up root
    id="$(printf '0x%x' "$1")"
    root="$(xwininfo -root | awk '/Window id:/{print $4}')"
    while up="$(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id/{print $4}')" &&
        [ -n "$up" ] && [ "$up" != "$root" ]; do id="$up"; done
    echo "$id"
}

# over ID OTHER...: on the screen, ID is stacked above each OTHER (the X server's order).
over() {
    local id="$1" order mine other
    shift
    order="$(xwininfo -root -children | awk '/^ +0x/{print $1}')"  # top first
    mine="$(echo "$order" | grep -n -x "$(top_level "$id")" | cut -d: -f1)"
    for other in "$@"; do
        other="$(echo "$order" | grep -n -x "$(top_level "$other")" | cut -d: -f1)"
        [ -n "$mine" ] && [ -n "$other" ] && [ "$mine" -lt "$other" ] || return 1
    done
}

# The X server's top-level windows, top first, for a failure's message.
stack_report() {
    xwininfo -root -children | awk '/^ +0x/' | head -n 8 | tr -s ' ' | tr '\n' ';'
}

# on_top MOMENT ROLE...: each of these windows is shown and above the ordinary window: a window
# the window manager keeps is in its layer above the others and after the ordinary window in its
# stacking order; one that goes without it (the knob, the hover bar) is over the clock and the
# ordinary window on the screen.
on_top() {
    local moment="$1" role id
    shift
    for role in "$@"; do
        id="$(window_of "$role")"
        [ -n "$id" ] && mapped "$id" || fail "$moment: $role is not shown"
        if xwininfo -id "$id" | grep -q "Override Redirect State: yes"; then
            until_true 3 over "$id" "$(window_of Form1)" ${OTHER:+"$OTHER"} ||
                fail "$moment: $role is beneath the clock or the ordinary window (top first: $(stack_report))"
            continue
        fi
        xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE' ||
            fail "$moment: $role is not in the layer above the others ($(xprop -id "$id" _NET_WM_STATE))"
        [ -z "$OTHER" ] || until_true 3 stacked_above "$id" "$OTHER" ||
            fail "$moment: $role is stacked beneath the ordinary window ($(xprop -root _NET_CLIENT_LIST_STACKING))"
    done
}

# The ordinary window: opened after the clock, spanning it, with the focus. A click of the user
# tells the window manager when the user last worked in a window; clicks made here go to the X
# server alone, which GNOME's compositor never sees, so the time is recorded as a click would.
open_ordinary_window() {
    local x y w h
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    background xmessage -geometry 320x320+$((x - 60))+$((y - 60)) -xrm "*borderWidth: 0" " " >"$WORK/xmessage.log" 2>&1
    message_shown() { xdotool search --onlyvisible --class Xmessage >/dev/null 2>&1; }
    until_true 10 message_shown || fail "the ordinary window did not open"
    OTHER="$(xdotool search --onlyvisible --class Xmessage | head -n 1)"
    xdotool windowactivate --sync "$OTHER" >/dev/null 2>&1 || true
    xprop -id "$OTHER" -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME "$(python3 "$X_DESKTOP" now)"
}

# The program's "no notification area" note, where there is none: its window, if shown.
note_window() {
    local id
    for id in $(xdotool search --onlyvisible --class roundclock 2>/dev/null); do
        xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q 'Часовник' && { echo "$id"; return 0; }
    done
    return 1
}

# Closes the note as its title bar's close button would. GNOME keeps every window of a program
# that is not tied to one window of its own as high as the program's highest one, and the note is
# in the layer above the others: while it is up, the clock stays in that layer whatever it asks.
close_note() {
    local note
    note="$(note_window)" || return 0
    python3 "$X_DESKTOP" close "$note"
    until_true 5 eval '! note_window >/dev/null' || fail "the note about the missing notification area did not close"
}

stop_clock() {
    kill "$CLOCK_PID" 2>/dev/null
    timeout 5 tail --pid="$CLOCK_PID" -f /dev/null 2>/dev/null || kill -9 "$CLOCK_PID" 2>/dev/null
    until_true 5 eval '! shown Form1' || fail "the clock's window outlived the clock"
}

run_quiet_on_top() {
    local x y w h hour minute share
    watch_attention

    # Start, then the ordinary window over it, then the chime at 10:15:00.
    launch_clock "2026-01-01 10:14:53"
    wait_shown Form1 >/dev/null
    sleep 1
    no_attention "start"
    on_top "start" Form1
    open_ordinary_window
    on_top "an ordinary window opened" Form1
    at_tenths 85  # 10:15:01.5
    no_attention "the chime at 10:15:00"
    on_top "the chime at 10:15:00" Form1

    # A click on the face, which also brings the hover bar and the knob.
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    xdotool mousemove $((x + w / 2 - 30)) $((y + h / 2 + 20))
    sleep 0.2
    xdotool mousemove $((x + w / 2 - 25)) $((y + h / 2 + 25)) click 1
    until_true 5 shown Form3 || fail "no knob over the face after the pointer came onto it"
    sleep 1
    no_attention "a click on the face"
    on_top "a click on the face" Form1 Form3 Form2
    pointer_away

    # Started again with the ordinary window in front of the user, an alarm set for the next
    # minute, the clock hidden (as into the notification area): the alarm minute brings it back.
    stop_clock
    read -r hour minute share <<<"$(alarm_time_of -46 44)"
    launch_clock "$(printf '2026-01-01 %02d:%02d:48' "$hour" $((minute - 1)))"
    wait_shown Form1 >/dev/null
    sleep 0.5
    no_attention "a start beneath the focused window"
    on_top "a start beneath the focused window" Form1
    grab_handle -1
    drag_held_to $((100 - 46)) $((92 + 44))
    sleep 0.3
    xdotool mouseup 1
    pointer_away
    # The hover bar of the drag goes by itself 5 s after it came; hiding waits for a fresh one.
    until_true 6 eval '! shown Form2' || fail "the hover bar stays"
    hide_clock
    [ "$(since_launch)" -lt 12 ] || fail "setting the alarm and hiding the clock took too long to see the minute come"
    # The minute comes twelve seconds after the launch, however soon the clock was hidden.
    until_true $((15 - $(since_launch))) shown Form1 || fail "the alarm minute did not bring the hidden clock back"
    sleep 1
    no_attention "the alarm minute"
    on_top "the alarm minute" Form1
    pass "no attention asked at start, chime, click or alarm; the clock stayed above the focused ordinary window"
}

run_quiet_countdown() {
    local x y w h
    watch_attention
    launch_clock "2026-01-01 10:20:05"
    wait_shown Form1 >/dev/null
    open_ordinary_window
    close_note
    # The handle's centre 10 px right of and 60 px above the reference point: one minute.
    grab_handle 1
    drag_held_to 110 32
    sleep 0.3
    xdotool mouseup 1
    RELEASED_AT=$(date +%s%N)
    pointer_away
    read -r x y w h <<<"$(geometry "$(window_of Form1)")"
    xdotool mousemove $((x + 60)) $((y + 150)) click --repeat 2 --delay 100 1
    pointer_away
    above() { xprop -id "$(window_of Form1)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
    until_true 3 eval '! above' || fail "a double click on the face left the clock in the topmost layer"
    no_attention "a countdown set and the clock taken out of the topmost layer"
    # Out of the layer, the clock goes under the ordinary window once that is brought to the
    # front, and the knob, which stays on the face while the countdown runs, goes with the clock:
    # beneath that window, or off the screen while it covers the knob's place (a window manager
    # that does not manage the knob may draw it over all others, as GNOME's does).
    shown Form3 || fail "no knob on the face while the countdown runs"
    KNOB="$(window_of Form3)"
    python3 "$X_DESKTOP" front "$OTHER"
    until_true 3 over "$OTHER" "$(window_of Form1)" ||
        fail "the ordinary window, brought to the front, is still beneath the clock taken out of the layer (top first: $(stack_report))"
    knob_follows() { ! mapped "$KNOB" || over "$OTHER" "$KNOB"; }
    until_true 3 knob_follows ||
        fail "the knob floats over the ordinary window brought to the front (top first: $(stack_report))"
    ! mapped "$KNOB" || over "$KNOB" "$(window_of Form1)" || fail "the knob is beneath the clock's face (top first: $(stack_report))"
    # Zero comes 60 s after the release.
    sleep "$((62 - ($(date +%s%N) - RELEASED_AT) / 1000000000))"
    until_true 5 above || fail "at zero the clock was not put back into the topmost layer"
    sleep 1
    no_attention "the end of the countdown"
    on_top "the end of the countdown" Form1 $(shown Form3 && echo Form3)
    pass "no attention asked when a countdown ended; the clock came back above the focused ordinary window"
}
