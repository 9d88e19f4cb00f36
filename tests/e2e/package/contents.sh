#!/usr/bin/env bash
# What the package holds: the program folder (with its sound module) in /usr/lib/roundclock with a
# link in /usr/bin, the menu entry, the icon at the theme's sizes, the software centre's
# description, a manual page, the change log and copyright; dependencies found by dpkg-shlibdeps;
# every file valid for the tool that reads it, and lintian without errors.
. "$(dirname "$0")/lib/package.sh"
TEST_NAME=contents
fail() {
    echo "FAIL $TEST_NAME: $*"
    exit 1
}
[ -f "$DEB" ] || fail "no package (run scripts/build-deb.sh)"
WORK="$PACKAGE_ROOT/build/e2e-package/$TEST_NAME"
rm -rf "$WORK" && mkdir -p "$WORK"
dpkg-deb -x "$DEB" "$WORK/root" || fail "dpkg-deb cannot unpack $DEB"
R="$WORK/root"

for file in usr/lib/roundclock/roundclock usr/lib/roundclock/modules/roundclock-sound.so usr/lib/roundclock/Signal.wav usr/lib/roundclock/Alarm.wav \
    usr/share/applications/roundclock.desktop usr/share/metainfo/example.roundclock.RoundClock.metainfo.xml \
    usr/share/man/man1/roundclock.1.gz usr/share/doc/roundclock/changelog.gz usr/share/doc/roundclock/copyright; do
    [ -f "$R/$file" ] || fail "/$file is missing"
done
[ -n "$(ls "$R/usr/lib/roundclock/Skin/" 2>/dev/null)" ] || fail "/usr/lib/roundclock/Skin/ holds no picture"
[ "$(readlink "$R/usr/bin/roundclock")" = ../lib/roundclock/roundclock ] ||
    fail "/usr/bin/roundclock is not a link to the program: $(ls -l "$R/usr/bin/roundclock" 2>&1)"
file "$R/usr/lib/roundclock/roundclock" | grep -q ", stripped" || fail "the program is not stripped"
stray="$(find "$R" -type f -name 'ZapisNastroika.txt*')"
[ -z "$stray" ] || fail "the package holds a settings file: $stray"

python3 - "$R/usr/share/icons/hicolor" <<'PY' || fail "the icons are incomplete"
import struct, sys
problems = []
for size in (16, 22, 24, 32, 48, 64, 128, 256):
    path = f"{sys.argv[1]}/{size}x{size}/apps/roundclock.png"
    try:
        head = open(path, "rb").read(24)
    except OSError:
        problems.append(f"no {size}x{size} icon")
        continue
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
        problems.append(f"{path} is no {size}x{size} PNG")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

depends="$(dpkg-deb -f "$DEB" Depends)"
for library in libc6 libqt6widgets6 libqt6dbus6 libqt6multimedia6 libxcb1; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

desktop-file-validate "$R/usr/share/applications/roundclock.desktop" >"$WORK/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
appstreamcli validate --no-net "$R/usr/share/metainfo/example.roundclock.RoundClock.metainfo.xml" \
    >"$WORK/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
grep -q "<caption>" "$R/usr/share/metainfo/example.roundclock.RoundClock.metainfo.xml" ||
    fail "the screenshot has no caption"
MANWIDTH=80 man --warnings=all -l "$R/usr/share/man/man1/roundclock.1.gz" >"$WORK/man.txt" 2>"$WORK/man.log"
[ ! -s "$WORK/man.log" ] && grep -q "ZapisNastroika.txt" "$WORK/man.txt" ||
    fail "the manual page does not render cleanly: $(cat "$WORK/man.log")"

lintian --fail-on error --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian reports errors: $(grep '^E:' "$WORK/lintian.log")"
echo "PASS $TEST_NAME: $(dpkg-deb -f "$DEB" Package Version Installed-Size | tr '\n' ' '); lintian: $(grep -c '^E:' "$WORK/lintian.log") errors, $(grep -c '^W:' "$WORK/lintian.log") warnings"
