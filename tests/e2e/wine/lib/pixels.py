"""Checks on screenshots and on the recorded sound, for the Wine end-to-end tests.

    pixels.py outline SHOT X Y W H BACKDROP   the window at X,Y (W x H) shows exactly its face disc
    pixels.py hands BEFORE AFTER X Y W H      between the shots only the second hand moved, by whole seconds
    pixels.py icon SHOT X Y W H               the clock icon's teal rim is inside this area
    pixels.py sound RAW                       the recording holds sound, not silence
    pixels.py shows SHOT X Y W H COLOUR MIN   at least MIN pixels of COLOUR in the area
    pixels.py lacks SHOT X Y W H COLOUR       no pixel of COLOUR in the area
    pixels.py hand SHOT CX CY ANGLE R1 R2 COLOUR MIN
                                              at least MIN pixels of COLOUR lie on the ray from CX,CY
                                              at ANGLE degrees clockwise from 12, R1 to R2 from CX,CY
    pixels.py disc SHOT X Y W H COLOUR        prints the percentage of the face disc showing COLOUR
    pixels.py sharp SHOT X Y W H REFERENCE    the face at X,Y shows the dial of REFERENCE (a picture of
                                              its size) with its edges as crisp, not a smaller dial
                                              enlarged
    pixels.py icons SHOT X Y W H              prints how many clock icons stand side by side in the area
    pixels.py watch RAW LOG                   notes in LOG each sound played into RAW, until killed
    pixels.py bursts LOG                      prints each sound noted in LOG, one a line: its start
                                              time and how many of its bytes are not silence

COLOUR is red, blue or bell (the alarm indicator's gold), or an exact #rrggbb.
Exit status 0 when the check holds; otherwise 1 with the reason on stderr.
"""
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
import ppm as ppm_format  # noqa: E402


def load(path):
    """(width, height, bytes) of a screenshot, as 8-bit RGB."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    return ppm_format.parse(ppm, path)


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


# Red and blue stand for the reminder hands' and captions' colours, antialiased edges left out.
COLOURS = {
    "red": lambda r, g, b: r >= 150 and g < 100 and b < 100,
    "blue": lambda r, g, b: b >= 150 and r < 100 and g < 100,
    "bell": lambda r, g, b: r >= 150 and 80 < g < 230 and b < 100,
}


def colour_test(name):
    if name in COLOURS:
        return COLOURS[name]
    if name.startswith("#") and len(name) == 7:
        want = tuple(int(name[i:i + 2], 16) for i in (1, 3, 5))
        return lambda r, g, b: (r, g, b) == want
    sys.exit(f"unknown colour {name}")


def count(img, x, y, w, h, test):
    return sum(1 for py in range(max(y, 0), min(y + h, img[1])) for px in range(max(x, 0), min(x + w, img[0]))
               if test(*pixel(img, px, py)))


def shows(shot, x, y, w, h, colour, least):
    n = count(load(shot), x, y, w, h, colour_test(colour))
    if n < least:
        die(f"{n} {colour} pixels in the {w}x{h} area at {x},{y}, fewer than {least}")


def lacks(shot, x, y, w, h, colour):
    n = count(load(shot), x, y, w, h, colour_test(colour))
    if n:
        die(f"{n} {colour} pixels in the {w}x{h} area at {x},{y}")


def hand(shot, cx, cy, angle, r1, r2, colour, least):
    img, test = load(shot), colour_test(colour)
    ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    along = []
    for py in range(int(cy - r2) - 3, int(cy + r2) + 4):
        for px in range(int(cx - r2) - 3, int(cx + r2) + 4):
            dx, dy = px + 0.5 - cx, py + 0.5 - cy
            t = dx * ux + dy * uy
            # Within 2.5 px of the ray: a hand a degree off still counts, one pointing elsewhere does not.
            if r1 <= t <= r2 and abs(dx * uy - dy * ux) <= 2.5 and test(*pixel(img, px, py)):
                along.append(t)
    if len(along) < least:
        die(f"{len(along)} {colour} pixels along {angle} degrees from {cx},{cy}, fewer than {least}")
    # A few pixels in one spot are a blot, not a hand.
    if max(along) - min(along) < 10:
        die(f"the {colour} pixels along {angle} degrees cover only {max(along) - min(along):.0f} px")


def disc(shot, x, y, w, h, colour):
    img, test = load(shot), colour_test(colour)
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    inside = hits = 0
    for py in range(y, y + h):
        for px in range(x, x + w):
            if math.hypot(px + 0.5 - cx, py + 0.5 - cy) < r - 1.5:
                inside += 1
                hits += test(*pixel(img, px, py))
    print(100 * hits // inside)


def grey(img, x, y):
    r, g, b = pixel(img, x, y)
    return (r + g + b) / 3


def sharp(shot, x, y, w, h, reference):
    img, ref = load(shot), load(reference)
    if ref[:2] != (w, h):
        die(f"the reference is {ref[0]}x{ref[1]}, the face {w}x{h}")
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    edges = kept = 0
    # The ring of ticks and numerals, where the dial's edges are; the hands cross it in three
    # narrow wedges, which the share below allows for.
    for py in range(1, h - 1):
        for px in range(1, w - 1):
            if not 0.55 * r < math.hypot(px + 0.5 - cx, py + 0.5 - cy) < 0.93 * r:
                continue
            v = grey(ref, px, py)
            if max(abs(v - grey(ref, px + dx, py + dy)) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))) < 96:
                continue
            edges += 1
            kept += abs(grey(img, x + px, y + py) - v) <= 40
    if edges < 500:
        die(f"only {edges} edge pixels in the reference: not a dial")
    if kept < 0.9 * edges:
        die(f"{edges - kept} of the dial's {edges} edge pixels differ from the reference: drawn at another size "
            f"or enlarged")


def icons(shot, x, y, w, h):
    img = load(shot)
    # The teal of each icon's rim fills one run of columns; icons stand a few columns apart.
    teal = [any((lambda r, g, b: g > r + 50 and b > r + 50 and abs(g - b) < 40)(*pixel(img, px, py))
                for py in range(y, y + h)) for px in range(x, x + w)]
    print(sum(1 for i, on in enumerate(teal) if on and (i == 0 or not teal[i - 1])))


def watch(raw, log):
    # The sound device writes into RAW from its start each time it is opened, once per sound played,
    # so a file that is new or shorter than before is the next sound.
    ino = size = None
    with open(log, "a", buffering=1) as out:
        while True:
            try:
                st = os.stat(raw)
            except FileNotFoundError:
                st = None
            if st and (st.st_ino, st.st_size) != (ino, size):
                if st.st_ino != ino or st.st_size < size:
                    out.write(f"start {time.time():.3f}\n")
                    offset = 0
                with open(raw, "rb") as f:
                    f.seek(offset)
                    data = f.read(st.st_size - offset)
                offset += len(data)
                out.write(f"loud {sum(1 for byte in data if byte not in (0, 0xFF))}\n")
                ino, size = st.st_ino, st.st_size
            time.sleep(0.01)


def bursts(log):
    found = []
    for line in open(log) if os.path.exists(log) else []:
        word, value = line.split()
        if word == "start":
            found.append([float(value), 0])
        elif found:
            found[-1][1] += int(value)
    for start, loud in found:
        if loud >= 1000:  # as in "sound": a device opened for silence is no sound
            print(f"{start:.3f} {loud}")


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
    elif command == "shows":
        shows(args[0], *map(int, args[1:5]), args[5], int(args[6]))
    elif command == "lacks":
        lacks(args[0], *map(int, args[1:5]), args[5])
    elif command == "hand":
        hand(args[0], *map(float, args[1:6]), args[6], int(args[7]))
    elif command == "disc":
        disc(args[0], *map(int, args[1:5]), args[5])
    elif command == "sharp":
        sharp(args[0], *map(int, args[1:5]), args[5])
    elif command == "icons":
        icons(args[0], *map(int, args[1:5]))
    elif command == "watch":
        watch(args[0], args[1])
    elif command == "bursts":
        bursts(args[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
