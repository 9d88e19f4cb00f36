"""What must hold of a running clock, read from the X server and its settings file; shared by the
soaks of the Linux program and of the Windows program under Wine. Each check returns what is wrong,
or None."""
import ctypes
import ctypes.util
import os

# Line 2 of the settings file for each entry of the size menu, top ("1") first.
DIVISORS = ["1", "1.11111111111111", "1.25", "1.42857142857143", "1.66666666666667", "2", "2.5",
            "3.33333333333333", "5", "10"]


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


def shape_of(window):
    """The rectangles of WINDOW's bounding X shape, in its own pixels."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    ext = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xext") or "libXext.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    ext.XShapeGetRectangles.restype = ctypes.POINTER(Rect)
    ext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    display = x11.XOpenDisplay(None)
    count, ordering = ctypes.c_int(), ctypes.c_int()
    rects = ext.XShapeGetRectangles(display, window, 0, ctypes.byref(count), ctypes.byref(ordering))  # bounding
    found = [(r.x, r.y, r.width, r.height) for r in rects[:count.value]] if rects else []
    if rects:
        x11.XFree(rects)
    x11.XCloseDisplay(display)
    return found


def inside(rects, px, py):
    return any(x <= px < x + w and y <= py < y + h for x, y, w, h in rects)


def disc_fault(window, w, h):
    """The clock window of W x H pixels is cut to a disc: its centre in, its four corners out."""
    rects = shape_of(window)
    if not rects:
        return "the clock window has no X shape: a square, not a round face"
    if not inside(rects, w // 2, h // 2) or inside(rects, 0, 0) or inside(rects, w - 1, h - 1) or \
            inside(rects, 0, h - 1) or inside(rects, w - 1, 0):
        return f"the clock's X shape is not a disc ({len(rects)} rectangles)"
    return None


def knob_fault(face, knob):
    """The knob (x, y, w, h on the screen) stands on the countdown hand's tip of the face (the same)."""
    x, y, w, h = face
    kx, ky, kw, kh = knob
    # The hand's tip runs on a circle round the pivot, 8 px beyond the second hand's reach;
    # it stands at 12 unless a countdown runs, and then in the dial's right half.
    reach = h / 2 - round(h / 20) + 8
    dx, dy = kx + kw / 2 - (x + w / 2), ky + kh / 2 - (y + h / 2)
    at_twelve = abs(dx) <= 2 and abs(dy + reach) <= 2
    on_countdown = dx > 0 and abs((dx * dx + dy * dy) ** 0.5 - reach) <= 3
    if not (at_twelve or on_countdown):
        return (f"the knob ({kw}x{kh} at {kx},{ky}) is not on the countdown hand's tip: "
                f"{dx:.0f},{dy:.0f} from the pivot, not {reach:.0f} px from it at 12 or right of 12")
    return None


def bar_fault(face, bar):
    """The hover bar (x, y, w, h on the screen) lies beside the face's disc (the same), not over it,
    where a click meant for the clock would hit its buttons."""
    x, y, w, h = face
    bx, by, bw, bh = bar
    cx, cy = x + w / 2, y + h / 2
    # The bar's pixel nearest the pivot; a bar that touches the rim is still beside the face.
    nx, ny = min(max(cx, bx), bx + bw - 1), min(max(cy, by), by + bh - 1)
    if ((nx - cx) ** 2 + (ny - cy) ** 2) ** 0.5 < w / 2 - 2:
        return f"the hover bar ({bw}x{bh} at {bx},{by}) lies over the face ({w}x{h} at {x},{y})"
    return None


def settings_fault(data, face_file):
    """The settings file's bytes are two CR LF lines: a face picture that is there (face_file turns
    line 1's bytes into a local path, or None) and a size of the menu."""
    lines = data.split(b"\r\n")
    if len(lines) != 3 or lines[2] != b"" or lines[1].decode(errors="replace") not in DIVISORS:
        return f"the settings file is not two lines with a known size: {data!r}"
    if lines[0]:
        path = face_file(lines[0])
        if not (path and os.path.isfile(path)):
            return f"the settings file names a face picture that is not there: {lines[0]!r}"
    return None
