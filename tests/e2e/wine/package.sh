#!/usr/bin/env bash
# The portable zip: one folder with the program, both sounds and the skins; the program is a
# 64-bit GUI executable that needs no DLL beyond those every Windows has, and carries its icon,
# version record and manifest.
. "$(dirname "$0")/lib/session.sh"
TEST_NAME=package
ZIP="$E2E_ROOT/build/dist/roundclock-windows.zip"
[ -f "$ZIP" ] || fail "no $ZIP (run scripts/build-windows.sh)"
WORK="$E2E_BUILD/package"
rm -rf "$WORK" && mkdir -p "$WORK"

python3 - "$ZIP" <<'PY' || fail "the zip's content is incomplete"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
zip_ = zipfile.ZipFile(sys.argv[1])
problems = []
for need in ("RoundClock/roundclock.exe", "RoundClock/Signal.wav", "RoundClock/Alarm.wav"):
    if need not in names:
        problems.append(f"{need} is missing")
for wav in ("RoundClock/Signal.wav", "RoundClock/Alarm.wav"):
    if wav in names:
        head = zip_.read(wav)[:12]
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            problems.append(f"{wav} is not a wave file")
skins = [n for n in names if n.startswith("RoundClock/Skin/") and not n.endswith("/")]
if not skins:
    problems.append("RoundClock/Skin/ holds no picture")
stray = [n for n in names if not n.startswith("RoundClock/")]
if stray:
    problems.append(f"files outside the folder: {stray}")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extract('RoundClock/roundclock.exe', sys.argv[2])" "$ZIP" "$WORK"
EXE="$WORK/RoundClock/roundclock.exe"
HEADERS="$(x86_64-w64-mingw32-objdump -p "$EXE")"
grep -q "Magic.*PE32+" <<<"$HEADERS" || fail "not a 64-bit executable"
grep -q "Subsystem.*Windows GUI" <<<"$HEADERS" || fail "not a GUI program (a console would open with it)"
SYSTEM_DLLS="kernel32 user32 gdi32 gdiplus shell32 comdlg32 ole32 windowscodecs winmm msvcrt advapi32"
for dll in $(awk '/DLL Name:/{print tolower($3)}' <<<"$HEADERS"); do
    grep -qw "${dll%.dll}" <<<"$SYSTEM_DLLS" || fail "needs $dll, which Windows does not have"
done

# The first level of the resource directory lists the types: 3 icon, 14 icon group, 16 version,
# 24 manifest.
TYPES="$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$HEADERS" | awk '/^[0-9a-f]+   Entry: ID:/{print $4}' | tr -d ,)"
for type in 3 14 16 24; do
    grep -qx "$(printf '0x%06x' "$type")" <<<"$TYPES" || fail "the program has no resource of type $type"
done
pass
