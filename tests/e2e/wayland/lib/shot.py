"""Screenshots of the Wayland tests (binary PPM, as `grim -t ppm` writes them).

    shot.py face SHOT BACKDROP TOP
        prints "x y w h", the box of the largest patch of the screen below row TOP that is not the
        backdrop: the clock's face
    shot.py round SHOT X Y W H BACKDROP
        the box holds a round face and nothing else: every pixel well inside the circle that
        fills it is the face, every pixel well outside it (the box's corners) is the desktop
    shot.py crisp SHOT X Y W H BACKDROP
        the face in the box is cut round at the screen's own pixels: many of the 2 x 2 pixel
        blocks along its outline hold both the face and the desktop, which none does where a face
        cut at half the resolution is shown doubled
    shot.py box SHOT X0 Y0 X1 Y1 BACKDROP
        prints "x y w h", the box of the pixels of the area X0..X1, Y0..Y1 (ends excluded) that
        are not the backdrop; fails when every one is
    shot.py changed BEFORE AFTER X0 Y0 X1 Y1
        prints "x y w h", the box of the pixels of the area X0..X1, Y0..Y1 (ends excluded) that
        differ between the two screenshots; fails when none does

Exit status 0 when the check holds; otherwise 1 with the reason on stderr.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from ppm import Shot, colour  # noqa: E402


def die(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def face(shot, backdrop, top):
    plain_row = bytes(backdrop) * shot.w
    seen = set()
    for y in range(top, shot.h):
        row = shot.data[3 * y * shot.w:3 * (y + 1) * shot.w]
        if row == plain_row:
            continue
        for x in range(shot.w):
            if row[3 * x:3 * x + 3] != bytes(backdrop):
                seen.add((x, y))
    best = []
    while seen:
        patch, todo = [], [seen.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in seen:
                    seen.remove(n)
                    todo.append(n)
        if len(patch) > len(best):
            best = patch
    if not best:
        die("nothing but the desktop below the bar")
    xs = [p[0] for p in best]
    ys = [p[1] for p in best]
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def round_face(shot, x, y, w, h, backdrop):
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    inside_desktop = outside_face = 0
    for py in range(y, y + h):
        for px in range(x, x + w):
            d = ((px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2) ** 0.5
            is_desktop = shot.rgb(px, py) == backdrop
            if d < r - 2 and is_desktop:
                inside_desktop += 1
            elif d > r + 2 and not is_desktop:
                outside_face += 1
    if inside_desktop:
        die(f"{inside_desktop} pixels of the desktop show inside the face")
    if outside_face:
        die(f"{outside_face} pixels outside the circle are not the desktop: the window is not cut round")


def crisp(shot, x, y, w, h, backdrop):
    mixed = 0
    for by in range(y, y + h - 1, 2):
        for bx in range(x, x + w - 1, 2):
            desktop = sum(shot.rgb(px, py) == backdrop for px in (bx, bx + 1) for py in (by, by + 1))
            mixed += 0 < desktop < 4
    if mixed < w // 4:
        die(f"only {mixed} of the 2x2 blocks along the {w}x{h} face's outline mix face and desktop: "
            "the outline is cut at half the screen's resolution")


def box(shot, x0, y0, x1, y1, backdrop):
    xs, ys = [], []
    for y in range(max(y0, 0), min(y1, shot.h)):
        for x in range(max(x0, 0), min(x1, shot.w)):
            if shot.rgb(x, y) != backdrop:
                xs.append(x)
                ys.append(y)
    if not xs:
        die("nothing but the backdrop there")
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def changed(before, after, x0, y0, x1, y1):
    if (before.w, before.h) != (after.w, after.h):
        die("the screenshots differ in size")
    xs, ys = [], []
    for y in range(max(y0, 0), min(y1, after.h)):
        for x in range(max(x0, 0), min(x1, after.w)):
            if before.rgb(x, y) != after.rgb(x, y):
                xs.append(x)
                ys.append(y)
    if not xs:
        die("nothing changed there")
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def main(argv):
    if len(argv) == 5 and argv[1] == "face":
        face(Shot(argv[2]), colour(argv[3]), int(argv[4]))
    elif len(argv) == 8 and argv[1] == "round":
        x, y, w, h = map(int, argv[3:7])
        round_face(Shot(argv[2]), x, y, w, h, colour(argv[7]))
    elif len(argv) == 8 and argv[1] == "crisp":
        x, y, w, h = map(int, argv[3:7])
        crisp(Shot(argv[2]), x, y, w, h, colour(argv[7]))
    elif len(argv) == 8 and argv[1] == "box":
        x0, y0, x1, y1 = map(int, argv[3:7])
        box(Shot(argv[2]), x0, y0, x1, y1, colour(argv[7]))
    elif len(argv) == 8 and argv[1] == "changed":
        changed(Shot(argv[2]), Shot(argv[3]), *map(int, argv[4:8]))
    else:
        die(__doc__)


if __name__ == "__main__":
    main(sys.argv)
