"""Checks on screenshots (binary PPM, as `import -window root x.ppm` writes them) and on the X
server, for the end-to-end tests of the Linux program.

    checks.py outline SHOT X Y W H BACKDROP
        the window at X,Y (W x H) shows exactly its face disc: the desktop nowhere inside the disc,
        everywhere outside it
    checks.py hands SHOT X Y W H HOUR MINUTE FIRST_SECOND LAST_SECOND
        on a plain light face the hour and minute hands stand at HOUR:MINUTE and the second hand at
        one second of FIRST..LAST; no hand anywhere else
    checks.py dial SHOT X Y W H
        the disc shows the built-in dial: a silver rim round a white face
    checks.py warm SHOT X Y W H
        the face is warm brown on average (the wood face, not the white dial)
    checks.py absent SHOT X Y W H COLOUR
        no pixel of the face disc has COLOUR (nothing covers the clock)
    checks.py present SHOT X Y W H COLOUR
        some pixel of the rectangle has COLOUR
    checks.py covered SHOT X Y W H BACKDROP
        at least half the rectangle shows something other than the desktop (a window is drawn there)
    checks.py bare SHOT X Y W H BX BY
        every pixel of the rectangle has the colour of pixel BX,BY (the desktop there: nothing of
        the clock is drawn over it)
    checks.py tinted SHOT X Y W H TINT MIN
        at least MIN pixels of the rectangle are of TINT (red, blue or gold), antialiased edges included
    checks.py untinted SHOT X Y W H TINT
        no pixel of the rectangle is of TINT
    checks.py line SHOT X0 Y0 X1 Y1 TINT
        a line of TINT, dotted or solid, runs from X0,Y0 to X1,Y1
    checks.py tray-owner
        a notification area host owns the X tray selection of screen 0
    checks.py sync-answered WINDOW
        WINDOW (a number) answers the window manager's frame sync, if it offers it: a sync request
        sent as a window manager does brings its counter to the value asked within 3 s. A window
        manager that uses it (KWin) keeps a new window off the screen until the answer comes
    checks.py rings RAW
        prints when each ring of the alarm sound starts in RAW (what start_recording records), in
        seconds from the start of the recording, one a line

Exit status 0 when the check holds; otherwise 1 with the reason on stderr.
"""
import ctypes
import ctypes.util
import math
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from ppm import Shot, colour  # noqa: E402


def die(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def luminance(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def disc(args):
    x, y, w, h = (int(v) for v in args)
    return x + w / 2, y + h / 2, min(w, h) / 2


def outline(shot, x, y, w, h, backdrop):
    img, bd = Shot(shot), colour(backdrop)
    cx, cy, r = disc((x, y, w, h))
    x, y, w, h = int(x), int(y), int(w), int(h)
    inside_shows_desktop, outside_shows_window, inside, outside = 0, 0, 0, 0
    seen_outside = {}  # what shows instead of the desktop round the disc, to name it in the verdict
    # The window's square and a margin round it; pixels within 1.5 px of the circle may go either way.
    for py in range(y - 4, y + h + 4):
        for px in range(x - 4, x + w + 4):
            d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
            rgb = img.rgb(px, py)
            if rgb is None:  # off the screen, for a window at its edge
                continue
            is_backdrop = rgb == bd
            if d < r - 1.5:
                inside += 1
                inside_shows_desktop += is_backdrop
            elif d > r + 1.5:
                outside += 1
                outside_shows_window += not is_backdrop
                if not is_backdrop:
                    seen_outside[rgb] = seen_outside.get(rgb, 0) + 1
    if inside_shows_desktop or outside_shows_window:
        most = max(seen_outside, key=seen_outside.get, default=None)
        what = f" (mostly rgb{tuple(most)}, {seen_outside[most]} pixels)" if most else ""
        die(f"the outline is not the face disc: {inside_shows_desktop} of {inside} pixels inside the disc show the "
            f"desktop, {outside_shows_window} of {outside} pixels outside it show the window{what}")


# The clock turns its hands by 3.14 to the half turn.
HALF_TURN = 3.14


def hand_at(img, cx, cy, angle, r0, r1):
    """Whether a dark line runs from r0 to r1 pixels from the centre at this angle (clockwise from
    twelve). Each step takes the darkest pixel round the point, so that a thin antialiased hand,
    whose darkest pixels zigzag about its true line, counts."""
    steps = max(2, int(r1 - r0))
    dark = 0
    for i in range(steps + 1):
        r = r0 + (r1 - r0) * i / steps
        px, py = int(cx + r * math.sin(angle)), int(cy - r * math.cos(angle))
        darkest = min(luminance(img.rgb(px + dx, py + dy) or (255, 255, 255))
                      for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        dark += darkest < 140
    return dark >= 0.9 * (steps + 1)


def hands(shot, x, y, w, h, hour, minute, first_second, last_second):
    img = Shot(shot)
    x, y, w, h = int(x), int(y), int(w), int(h)
    hour, minute, first_second, last_second = int(hour), int(minute), int(first_second), int(last_second)
    # The hands turn about the centre pixel of the face box; their lengths are 0.6, 0.75 and 0.9
    # of its half height.
    cx, cy, r = x + w / 2 + 0.5, y + h / 2 + 0.5, h / 2
    hour_angle = (minute / 12 * HALF_TURN) / 30 + HALF_TURN * hour / 6
    minute_angle = minute * HALF_TURN / 30
    problems = []
    if not hand_at(img, cx, cy, hour_angle, 0.2 * r, 0.55 * r):
        problems.append(f"no hour hand at {math.degrees(hour_angle):.1f} degrees")
    if not hand_at(img, cx, cy, minute_angle, 0.2 * r, 0.7 * r):
        problems.append(f"no minute hand at {math.degrees(minute_angle):.1f} degrees")
    # Only the second hand reaches beyond 0.75 of the radius.
    seconds = [s for s in range(60) if hand_at(img, cx, cy, s * HALF_TURN / 30, 0.78 * r, 0.86 * r)]
    if len(seconds) != 1 or not first_second <= seconds[0] <= last_second:
        problems.append(f"the second hand stands at second(s) {seconds}, not at one of {first_second}..{last_second}")
    # Between the hands the face is bare: whole degrees well away from every hand.
    taken = [hour_angle, minute_angle] + [s * HALF_TURN / 30 for s in seconds]
    stray = []
    for degree in range(0, 360, 3):
        a = math.radians(degree)
        if all(abs(math.remainder(a - t, 2 * math.pi)) > math.radians(6) for t in taken):
            if hand_at(img, cx, cy, a, 0.2 * r, 0.5 * r):
                stray.append(degree)
    if stray:
        problems.append(f"a hand where none should be, at {stray} degrees")
    if problems:
        die("; ".join(problems))


def dial(shot, x, y, w, h):
    img = Shot(shot)
    cx, cy, r = disc((x, y, w, h))
    rim_bad, white = 0, 0
    for degree in range(0, 360, 5):
        a = math.radians(degree)
        # The rim: grey (the three channels alike) and light, where no hand reaches.
        rgb = img.rgb(cx + 0.95 * r * math.sin(a), cy - 0.95 * r * math.cos(a))
        if rgb is None or max(rgb) - min(rgb) > 20 or luminance(rgb) < 100:
            rim_bad += 1
        # The face between the centre and the numerals: white but for the few hands.
        rgb = img.rgb(cx + 0.45 * r * math.sin(a), cy - 0.45 * r * math.cos(a))
        white += rgb is not None and min(rgb) > 225
    if rim_bad or white < 60:
        die(f"not the built-in dial: {rim_bad} of 72 rim samples are not silver, {white} of 72 face samples white")


def warm(shot, x, y, w, h):
    img = Shot(shot)
    cx, cy, r = disc((x, y, w, h))
    samples = [img.rgb(cx + d * r * math.sin(a), cy - d * r * math.cos(a))
               for d in (0.3, 0.5, 0.7) for a in (math.radians(k) for k in range(0, 360, 10))]
    red, green, blue = (sum(s[i] for s in samples) / len(samples) for i in range(3))
    if not (red > green > blue and red - blue > 40):
        die(f"the face averages rgb({red:.0f}, {green:.0f}, {blue:.0f}), not a warm brown")


def absent(shot, x, y, w, h, wanted):
    img, c = Shot(shot), colour(wanted)
    cx, cy, r = disc((x, y, w, h))
    hits = 0
    for py in range(int(cy - r), int(cy + r) + 1):
        for px in range(int(cx - r), int(cx + r) + 1):
            if math.hypot(px + 0.5 - cx, py + 0.5 - cy) < r - 2 and img.rgb(px, py) == c:
                hits += 1
    if hits:
        die(f"{hits} pixels of the face disc show {wanted}: something covers the clock")


def present(shot, x, y, w, h, wanted):
    img, c = Shot(shot), colour(wanted)
    x, y, w, h = int(x), int(y), int(w), int(h)
    if not any(img.rgb(px, py) == c for py in range(y, y + h) for px in range(x, x + w)):
        die(f"no pixel of {w}x{h}+{x}+{y} shows {wanted}")


def covered(shot, x, y, w, h, backdrop):
    img, c = Shot(shot), colour(backdrop)
    x, y, w, h = int(x), int(y), int(w), int(h)
    drawn = sum(1 for py in range(y, y + h) for px in range(x, x + w) if img.rgb(px, py) not in (None, c))
    if 2 * drawn < w * h:
        die(f"only {drawn} of the {w * h} pixels of {w}x{h}+{x}+{y} show anything but the desktop")
def bare(shot, x, y, w, h, bx, by):
    img = Shot(shot)
    x, y, w, h = int(x), int(y), int(w), int(h)
    ground = img.rgb(int(bx), int(by))
    drawn = [(px, py) for py in range(y, y + h) for px in range(x, x + w) if img.rgb(px, py) != ground]
    if drawn:
        die(f"{len(drawn)} pixels of {w}x{h}+{x}+{y} differ from the desktop's {ground} at {bx},{by}, "
            f"the first at {drawn[0]}")


# The clock draws its reminders in pure red and blue and its bell in gold; the dial itself is white,
# black and silver. A tint is told by how far one channel stands out, so that the pale pixels at the
# edge of an antialiased dotted line count too.
TINTS = {
    "red": lambda r, g, b: r - max(g, b) >= 80,
    "blue": lambda r, g, b: b - max(r, g) >= 80,
    "gold": lambda r, g, b: r >= 180 and r - b >= 100 and 0.4 * r <= g <= 0.95 * r,
}


def tint_of(name):
    if name not in TINTS:
        die(f"unknown tint {name}; one of {', '.join(TINTS)}")
    return TINTS[name]


def tinted_count(img, x, y, w, h, is_tint):
    return sum(1 for py in range(y, y + h) for px in range(x, x + w)
               if (rgb := img.rgb(px, py)) is not None and is_tint(*rgb))


def tinted(shot, x, y, w, h, tint, minimum):
    x, y, w, h, minimum = int(x), int(y), int(w), int(h), int(minimum)
    count = tinted_count(Shot(shot), x, y, w, h, tint_of(tint))
    if count < minimum:
        die(f"only {count} pixels of {w}x{h}+{x}+{y} are {tint}, fewer than {minimum}")


def untinted(shot, x, y, w, h, tint):
    x, y, w, h = int(x), int(y), int(w), int(h)
    count = tinted_count(Shot(shot), x, y, w, h, tint_of(tint))
    if count:
        die(f"{count} pixels of {w}x{h}+{x}+{y} are {tint}")


def line(shot, x0, y0, x1, y1, tint):
    img, is_tint = Shot(shot), tint_of(tint)
    x0, y0, x1, y1 = float(x0), float(y0), float(x1), float(y1)
    steps = max(2, int(math.hypot(x1 - x0, y1 - y0)))
    hit = 0
    for i in range(steps + 1):
        px, py = x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps
        # A dotted line leaves every other pixel bare: each step looks one pixel round its point.
        hit += any((rgb := img.rgb(px + dx, py + dy)) is not None and is_tint(*rgb)
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    if hit < 0.8 * (steps + 1):
        die(f"no {tint} line from {x0:.0f},{y0:.0f} to {x1:.0f},{y1:.0f}: only {hit} of {steps + 1} points along it "
            f"are {tint}")


def rings(raw):
    """The alarm sound is four short beeps in 0.7 s, the longest gap between them 0.2 s. A ring
    starts with sound after more than 0.1 s of silence, and a start within 0.6 s of the last ring's
    start is that ring's second pair of beeps."""
    rate, frame = 44100, 441  # 10 ms frames
    with open(raw, "rb") as f:
        data = f.read()
    samples = memoryview(data[:len(data) // 2 * 2]).cast("h")
    quiet_frames, starts = 10 ** 9, []
    for i in range(0, len(samples) - frame + 1, frame):
        chunk = samples[i:i + frame]
        if max(max(chunk), -min(chunk)) > 0.05 * 32768:
            t = i / rate
            if quiet_frames > 10 and (not starts or t - starts[-1] > 0.6):
                starts.append(t)
            quiet_frames = 0
        else:
            quiet_frames += 1
    for t in starts:
        print(f"{t:.2f}")


def tray_owner():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        die("cannot open the display")
    owner = xlib.XGetSelectionOwner(display, xlib.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0))
    xlib.XCloseDisplay(display)
    if not owner:
        die("no notification area host")


class XSyncValue(ctypes.Structure):
    _fields_ = [("hi", ctypes.c_int), ("lo", ctypes.c_uint)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 16)]


def sync_answered(window):
    window = int(window, 0)
    listed = subprocess.run(["xprop", "-id", str(window), "WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST_COUNTER"],
                            capture_output=True, text=True).stdout
    counter = re.search(r"_NET_WM_SYNC_REQUEST_COUNTER\(CARDINAL\) = (\d+)", listed)
    if "_NET_WM_SYNC_REQUEST" not in listed.split("_NET_WM_SYNC_REQUEST_COUNTER")[0] or not counter:
        return  # no frame sync offered: nothing for a window manager to wait for
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xext = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xext") or "libXext.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xext.XSyncInitialize.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    xext.XSyncQueryCounter.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XSyncValue)]
    display = xlib.XOpenDisplay(None)
    if not display:
        die("cannot open the display")
    major, minor = ctypes.c_int(), ctypes.c_int()
    if not xext.XSyncInitialize(display, ctypes.byref(major), ctypes.byref(minor)):
        die("the X server has no sync extension, yet the window offers frame sync")
    value = XSyncValue()
    xext.XSyncQueryCounter(display, int(counter.group(1)), ctypes.byref(value))
    wanted = ((value.hi << 32) | value.lo) + 1000  # a value the counter has not had
    event = ClientMessage(type=33, send_event=1, display=display, window=window, format=32,
                          message_type=xlib.XInternAtom(display, b"WM_PROTOCOLS", 0))
    event.data[:] = [xlib.XInternAtom(display, b"_NET_WM_SYNC_REQUEST", 0), 0, wanted & 0xFFFFFFFF, wanted >> 32, 0]
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)
    limit = time.monotonic() + 3
    while time.monotonic() < limit:
        xext.XSyncQueryCounter(display, int(counter.group(1)), ctypes.byref(value))
        if ((value.hi << 32) | value.lo) >= wanted:
            xlib.XCloseDisplay(display)
            return
        time.sleep(0.1)
    xlib.XCloseDisplay(display)
    die(f"window {window:#x} offers frame sync but left a sync request unanswered for 3 s")


COMMANDS = {
    "outline": (outline, 6),
    "hands": (hands, 9),
    "dial": (dial, 5),
    "warm": (warm, 5),
    "absent": (absent, 6),
    "present": (present, 6),
    "covered": (covered, 6),
    "bare": (bare, 7),
    "tinted": (tinted, 7),
    "untinted": (untinted, 6),
    "line": (line, 6),
    "tray-owner": (tray_owner, 0),
    "rings": (rings, 1),
    "sync-answered": (sync_answered, 1),
}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS or len(sys.argv) - 2 != COMMANDS[sys.argv[1]][1]:
        die(__doc__)
    COMMANDS[sys.argv[1]][0](*sys.argv[2:])
