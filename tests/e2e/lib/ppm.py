"""Screenshots as every suite's checks read them: binary PPM (P6), 8-bit RGB.

Imported by the suites' check scripts (tests/e2e/*/lib/*.py) after they put this folder on their
path; a picture that cannot be read ends the check with status 1 and the reason on stderr.
"""
import math
import sys


def parse(data, name):
    """(width, height, pixel bytes) of the PPM picture DATA, named NAME in a failure."""
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maxval; comments never appear here
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while pos < len(data) and not data[pos:pos + 1].isspace():
            pos += 1
        if start == pos:
            sys.exit(f"{name}: not an 8-bit RGB PPM picture")
        fields.append(data[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{name}: not an 8-bit RGB PPM picture")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.w, self.h, self.data = parse(f.read(), path)

    def rgb(self, x, y):
        """The pixel holding the point X,Y, None off the picture."""
        x, y = int(math.floor(x)), int(math.floor(y))
        if not (0 <= x < self.w and 0 <= y < self.h):
            return None
        i = 3 * (y * self.w + x)
        return tuple(self.data[i:i + 3])


def colour(text):
    """(r, g, b) of "#rrggbb" or "rrggbb"."""
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))
