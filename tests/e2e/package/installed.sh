#!/usr/bin/env bash
# The package installed with apt-get and run by an ordinary user on an X desktop: the clock shows; a
# size from the icon's menu is saved in ~/.config/RoundClock/ (the program's folder is the
# system's); a crash of the clock stops nothing and the next start keeps the size; a second start
# shows the running, hidden clock and ends at once, leaving one clock; the package is then removed.
. "$(dirname "$0")/lib/package.sh"
. "$PACKAGE_E2E_DIR/../qt/lib/desktop.sh"
[ -f "$DEB" ] || { echo "FAIL installed: no package (run scripts/build-deb.sh)"; exit 1; }
start_desktop package_installed --no-sound

CLOCK_USER=roundclock-test
id -u "$CLOCK_USER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$CLOCK_USER" ||
    fail "cannot make the user $CLOCK_USER"
USER_HOME="$WORK/user-home"
USER_RUNTIME="$(mktemp -d /tmp/rc-user.XXXXXX)"
mkdir -p "$USER_HOME"
chown "$CLOCK_USER:" "$USER_HOME" "$USER_RUNTIME"
chmod 700 "$USER_RUNTIME"
xhost "+SI:localuser:$CLOCK_USER" >/dev/null || fail "the test display does not let $CLOCK_USER in"
SETTINGS="$USER_HOME/.config/RoundClock/ZapisNastroika.txt"

remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq roundclock >>"$WORK/apt.log" 2>&1
    rm -rf "$USER_RUNTIME"
}
trap 'remove_package; cleanup' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$DEB" >"$WORK/apt.log" 2>&1 ||
    fail "apt-get install: $(tail -n 5 "$WORK/apt.log")"

# The clock as the user starts it from the menu: a fresh environment with the desktop's variables.
AS_USER=(setpriv --reuid="$CLOCK_USER" --regid="$CLOCK_USER" --clear-groups -- env -i PATH=/usr/bin:/bin
    HOME="$USER_HOME" XDG_RUNTIME_DIR="$USER_RUNTIME" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb
    PULSE_SERVER="$PULSE_SERVER" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
start_clock() {
    # setpriv and env each run the next program in their own place: the pid is the clock's.
    "${AS_USER[@]}" /usr/bin/roundclock >>"$WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
}
size_of_clock() { geometry "$(window_of Form1)" | cut -d' ' -f3-; }
is_size() { shown Form1 && [ "$(size_of_clock)" = "$1" ]; }

start_clock
wait_shown Form1 >/dev/null
until_true 10 is_size "200 200" || fail "the first start shows a clock of $(size_of_clock), not 200 200"

open_tray_menu
# "Размер", into its submenu (at "1"), five down to "0.5".
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Down Down Down Down Return
until_true 5 is_size "100 100" || fail "size 0.5 gave a clock of $(size_of_clock)"
until_true 5 test -f "$SETTINGS" || fail "no settings file in the user's folder; $(ls -la /usr/lib/roundclock)"
[ "$(od -An -c "$SETTINGS" | tr -d ' \n')" = '\r\n2\r\n' ] ||
    fail "the settings file holds [$(od -An -c "$SETTINGS" | tr -s ' ')], not the size 2"
[ "$(stat -c %U "$SETTINGS")" = "$CLOCK_USER" ] || fail "the settings file belongs to $(stat -c %U "$SETTINGS")"
[ ! -e /usr/lib/roundclock/ZapisNastroika.txt ] || fail "a settings file appeared in the program's folder"

# A crash: nothing is cleaned up, and the next start must neither be stopped nor lose the size.
{ kill -KILL "$CLOCK_PID" && wait "$CLOCK_PID"; } 2>/dev/null
until_true 5 eval '! kill -0 "$CLOCK_PID" 2>/dev/null' || fail "the clock did not end on SIGKILL"
until_true 5 eval '[ -z "$(windows_of Form1)" ]' || fail "the crashed clock's window stayed"
start_clock
until_true 20 is_size "100 100" || fail "after a crash the next start shows $(size_of_clock), not the saved 100 100"
FIRST_PID="$CLOCK_PID"

hide_clock
began=$(date +%s%N)
timeout 20 "${AS_USER[@]}" /usr/bin/roundclock >>"$WORK/second.log" 2>&1
status=$?
took_ms=$((($(date +%s%N) - began) / 1000000))
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$WORK/second.log")"
[ "$took_ms" -lt 5000 ] || fail "the second start took $took_ms ms to end"
until_true 5 shown Form1 || fail "the second start did not show the hidden clock"
kill -0 "$FIRST_PID" 2>/dev/null || fail "the running clock ended"
clocks="$(windows_of Form1 | wc -l)"
[ "$clocks" -eq 1 ] || fail "$clocks clock windows after the second start"
screenshot one_clock
icons="$(tray_icons | wc -l)"
[ "$icons" -eq 1 ] || fail "$icons icons in the notification area after the second start"

kill "$FIRST_PID"
until_true 5 eval '! kill -0 "$FIRST_PID" 2>/dev/null' || fail "the clock did not end on SIGTERM"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq roundclock >>"$WORK/apt.log" 2>&1 ||
    fail "apt-get remove: $(tail -n 5 "$WORK/apt.log")"
for path in /usr/lib/roundclock /usr/bin/roundclock /usr/share/applications/roundclock.desktop; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is still there after the removal"
done
pass "installed, size 0.5 kept in ~/.config/RoundClock across a crash, a second start ended in $took_ms ms and showed the one clock, removed"
