#!/usr/bin/env bash
# The per-user setup, silent, in a prefix of its own: an install makes the program's folder in the
# user's local programs, the Start menu shortcut, the uninstall entry and (asked for) the start at
# login; the clock started from the shortcut's target writes its settings beside itself; a newer
# setup closes the running clock (which writes its settings) and keeps the settings file and a face
# picture the user added; the uninstaller closes the clock again and takes away everything the setup
# made, and leaves what the user made.
. "$(dirname "$0")/lib/session.sh"
start_session setup
SETUP="${ROUNDCLOCK_SETUP:-$E2E_ROOT/build/dist/roundclock-setup.exe}"
[ -f "$SETUP" ] || fail "no setup at $SETUP (run scripts/build-windows.sh)"
VERSION="$(sed -n 's/^project(RoundClock VERSION \([0-9.]*\).*/\1/p' "$E2E_ROOT/CMakeLists.txt")"
use_own_prefix setup

USER_DIR="$WINEPREFIX/drive_c/users/$(id -un)"
INSTDIR="$USER_DIR/AppData/Local/Programs/RoundClock"
SHORTCUT="$USER_DIR/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RoundClock.lnk"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RoundClock'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
SETTINGS="$INSTDIR/ZapisNastroika.txt"
SHIPPED=(roundclock.exe Signal.wav Alarm.wav $(cd "$DIST" && ls Skin/*))

# reg_value KEY NAME: the value's data; false when there is none.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v n="$2" '$1 == n { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; found = 1 } END { exit !found }'
}
clock_shown() { window_geometry Form1 >/dev/null; }
clock_gone() { ! window_geometry Form1 >/dev/null && ! pgrep -f 'Programs.RoundClock.roundclock\.exe' >/dev/null; }
start_from_shortcut() {
    wine start /unix "$SHORTCUT" >>"$WORK/app.log" 2>&1 || fail "the shortcut did not start"
    until_true 60 clock_shown || fail "the clock did not open from the shortcut"
}

# What an earlier run left in this prefix goes first.
rm -rf "$INSTDIR" "$SHORTCUT"
wine reg delete "$UNINSTALL_KEY" /f >/dev/null 2>&1
wine reg delete "$RUN_KEY" /v RoundClock /f >/dev/null 2>&1

# The install, with the start at login.
timeout 120 wine "$SETUP" /S /AUTOSTART=1 >>"$WORK/wine.log" 2>&1 || fail "the silent install ended with status $?"
for f in "${SHIPPED[@]}"; do cmp -s "$DIST/$f" "$INSTDIR/$f" || fail "the install did not put $f in $INSTDIR"; done
[ -f "$INSTDIR/Uninstall.exe" ] || fail "no uninstaller in $INSTDIR"
[ -f "$SHORTCUT" ] || fail "no Start menu shortcut"
python3 - "$SHORTCUT" <<'PY' || fail "the shortcut does not lead to the installed program"
import sys
data = open(sys.argv[1], "rb").read()
target = "Programs\\RoundClock\\roundclock.exe"
sys.exit(0 if target.encode() in data or target.encode("utf-16-le") in data else 1)
PY
[ "$(reg_value "$UNINSTALL_KEY" DisplayName)" = RoundClock ] || fail "no uninstall entry named RoundClock"
[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" = "$VERSION" ] || fail "the uninstall entry's version is not $VERSION"
[ "$(reg_value "$UNINSTALL_KEY" Publisher)" = RoundClock ] || fail "the uninstall entry names no publisher"
reg_value "$UNINSTALL_KEY" DisplayIcon | grep -q 'RoundClock\\roundclock.exe' || fail "the uninstall entry has no icon"
[ $(($(reg_value "$UNINSTALL_KEY" EstimatedSize))) -gt 500 ] || fail "the uninstall entry's size is not the program's"
reg_value "$UNINSTALL_KEY" QuietUninstallString | grep -q 'Uninstall.exe" /S' || fail "the uninstall entry has no silent uninstall"
reg_value "$RUN_KEY" RoundClock | grep -q 'Programs\\RoundClock\\roundclock.exe' || fail "no start at login, though asked for"

# The installed clock, from the shortcut, keeps its settings beside itself.
start_from_shortcut
choose_half_size
saved() { [ "$(sed -n 2p "$SETTINGS" 2>/dev/null | tr -d '\r')" = 2 ]; }
until_true 15 saved || fail "the installed clock did not write its settings beside itself"
cp "$INSTDIR/Skin/night.png" "$INSTDIR/Skin/mine.png"

# A newer setup over it, the clock running.
NEXT="$WORK/roundclock-setup-next.exe"
ICON="$E2E_ROOT/build/win32-gen/roundclock.ico"
[ -f "$ICON" ] || ICON=""
"$E2E_ROOT/scripts/build-windows-setup.sh" "$DIST" "$ICON" "$VERSION.1" "$NEXT" >>"$WORK/wine.log" 2>&1 ||
    fail "could not make a setup of version $VERSION.1 (see $WORK/wine.log)"
touch -d '-1 minute' "$SETTINGS"
BEFORE="$(stat -c %Y "$SETTINGS")"
timeout 120 wine "$NEXT" /S >>"$WORK/wine.log" 2>&1 || fail "the silent upgrade ended with status $?"
until_true 10 clock_gone || fail "the upgrade left the running clock running"
[ "$(stat -c %Y "$SETTINGS")" -gt "$BEFORE" ] || fail "the clock closed by the upgrade did not write its settings"
saved || fail "the upgrade did not keep the settings file"
[ -f "$INSTDIR/Skin/mine.png" ] || fail "the upgrade did not keep the user's face picture"
[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" = "$VERSION.1" ] || fail "after the upgrade the version is not $VERSION.1"
reg_value "$RUN_KEY" RoundClock >/dev/null || fail "the upgrade dropped the start at login chosen before"

# The uninstall, the clock running again. The uninstaller runs on from a copy of itself.
start_from_shortcut
wine "$INSTDIR/Uninstall.exe" /S >>"$WORK/wine.log" 2>&1 || fail "the silent uninstall ended with status $?"
uninstalled() { [ ! -e "$INSTDIR/Uninstall.exe" ] && ! reg_value "$UNINSTALL_KEY" DisplayName >/dev/null; }
until_true 60 uninstalled || fail "the uninstaller did not finish"
until_true 10 clock_gone || fail "the uninstall left the running clock running"
for f in "${SHIPPED[@]}"; do [ ! -e "$INSTDIR/$f" ] || fail "the uninstall left $f"; done
[ ! -e "$SHORTCUT" ] || fail "the uninstall left the shortcut"
! reg_value "$RUN_KEY" RoundClock >/dev/null || fail "the uninstall left the start at login"
saved || fail "the uninstall took the user's settings file"
[ -f "$INSTDIR/Skin/mine.png" ] || fail "the uninstall took the user's face picture"
pass
