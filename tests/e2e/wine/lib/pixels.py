"""Checks on screenshots and on the recorded sound, for the Wine end-to-end tests.

    pixels.py outline SHOT X Y W H BACKDROP   the window at X,Y (W x H) shows exactly its face disc
    pixels.py hands BEFORE AFTER X Y W H      between the shots only the second hand moved, by whole seconds
    pixels.py icon SHOT X Y W H               the clock icon's teal rim is inside this area
    pixels.py sound RAW                       the recording holds sound, not silence

Exit status 0 when the check holds; otherwise 1 with the reason on stderr.
"""
import math
import subprocess
import sys


def load(path):
    """(width, height, bytes) of a screenshot, as 8-bit RGB."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maxval
        while ppm[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not ppm[pos:pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    if fields[0] != b"P6":
        sys.exit(f"{path}: not an RGB picture")
    w, h = int(fields[1]), int(fields[2])
    return w, h, ppm[pos + 1:]


def pixel(img, x, y):
    w, _, data = img
    i = 3 * (y * w + x)
    return tuple(data[i:i + 3])


def die(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def outline(shot, x, y, w, h, backdrop):
    img = load(shot)
    bd = tuple(int(backdrop.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    inside_shows_desktop, outside_shows_window, inside = 0, 0, 0
    # The window's square and a margin round it; pixels within 1.5 px of the circle may go either way.
    for py in range(y - 4, y + h + 4):
        for px in range(x - 4, x + w + 4):
            d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
            is_backdrop = pixel(img, px, py) == bd
            if d < r - 1.5:
                inside += 1
                inside_shows_desktop += is_backdrop
            elif d > r + 1.5:
                outside_shows_window += not is_backdrop
    if inside_shows_desktop or outside_shows_window:
        die(f"outline is not the face disc: {inside_shows_desktop} of {inside} pixels inside the disc show the "
            f"desktop, {outside_shows_window} pixels outside it show the window")


def hands(before, after, x, y, w, h):
    a, b = load(before), load(after)
    if a[:2] != b[:2]:
        die("screenshots differ in size")
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    angles, outside = [], 0
    row = 3 * a[0]
    for py in range(a[1]):
        if a[2][py * row:(py + 1) * row] == b[2][py * row:(py + 1) * row]:
            continue
        for px in range(a[0]):
            if pixel(a, px, py) == pixel(b, px, py):
                continue
            dx, dy = px + 0.5 - cx, py + 0.5 - cy
            d = math.hypot(dx, dy)
            if d > r:
                outside += 1
            elif d > 0.35 * r:  # near the hub every hand overlaps: no angle to read there
                angles.append(math.degrees(math.atan2(dx, -dy)) % 360)  # clockwise from 12
    if outside:
        die(f"{outside} pixels changed outside the clock face")
    if len(angles) < 20:
        die(f"the hands did not move ({len(angles)} changed pixels away from the hub)")
    # Changed pixels gather round the second hand's old and new places: two narrow bunches of angles.
    angles.sort()
    groups = [[angles[0]]]
    for t in angles[1:]:
        if t - groups[-1][-1] > 3:
            groups.append([t])
        else:
            groups[-1].append(t)
    if len(groups) > 1 and groups[0][0] + 360 - groups[-1][-1] <= 3:
        groups[0] = [t - 360 for t in groups.pop()] + groups[0]
    spans = [round(g[-1] - g[0], 1) for g in groups]
    centres = [(sum(g) / len(g)) % 360 for g in groups]
    if len(groups) != 2 or max(spans) > 8:
        die(f"changes are not just the second hand's two places: bunches at {[round(c) for c in centres]} "
            f"degrees, {spans} wide")
    for c in centres:
        off = (c + 3) % 6 - 3
        if abs(off) > 2:
            die(f"the second hand stands at {c:.1f} degrees, between two seconds")
    step = round(((centres[1] - centres[0]) % 360) / 6)
    if not 1 <= min(step, 60 - step) <= 15:
        die(f"the second hand moved by {step} seconds")


def icon(shot, x, y, w, h):
    img = load(shot)
    for py in range(y, y + h):
        for px in range(x, x + w):
            red, green, blue = pixel(img, px, py)
            if green > red + 50 and blue > red + 50 and abs(green - blue) < 40:
                return
    die("no teal of the clock icon in the notification area")


def sound(raw):
    try:
        data = open(raw, "rb").read()
    except FileNotFoundError:
        die("nothing was played")
    loud = sum(1 for byte in data if byte not in (0, 0xFF))  # zero and -1 are silence in any sample format
    if loud < 1000:
        die(f"only silence was played ({len(data)} bytes)")


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "outline":
        outline(args[0], *map(int, args[1:5]), args[5])
    elif command == "hands":
        hands(args[0], args[1], *map(int, args[2:6]))
    elif command == "icon":
        icon(args[0], *map(int, args[1:5]))
    elif command == "sound":
        sound(args[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
