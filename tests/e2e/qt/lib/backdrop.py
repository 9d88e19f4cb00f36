"""The desktop's own window, as a desktop shell draws one under every other window: one colour over
the whole screen, on every workspace. A compositing window manager draws black where no window is,
whatever colour the root window has, so the tests' backdrop is this window there.

    backdrop.py RRGGBB
        prints "shown" once the window is mapped; runs until killed
"""
import ctypes
import os
import select
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from x_desktop import Event, xlib  # noqa: E402

CARDINAL, ATOM, STRING, REPLACE = 6, 4, 31, 0


def main(colour):
    x, display, _ = xlib()
    x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    root = x.XDefaultRootWindow(display)
    window = x.XCreateSimpleWindow(display, root, 0, 0, x.XDisplayWidth(display, 0), x.XDisplayHeight(display, 0),
                                   0, 0, int(colour, 16))

    def put(name, kind, values):
        data = (ctypes.c_long * len(values))(*values)
        x.XChangeProperty(display, window, x.XInternAtom(display, name, 0), kind, 32, REPLACE,
                          ctypes.cast(data, ctypes.c_char_p), len(values))

    put(b"_NET_WM_WINDOW_TYPE", ATOM, [x.XInternAtom(display, b"_NET_WM_WINDOW_TYPE_DESKTOP", 0)])
    put(b"_NET_WM_DESKTOP", CARDINAL, [0xFFFFFFFF])
    name = b"backdrop\0backdrop\0"
    x.XChangeProperty(display, window, x.XInternAtom(display, b"WM_CLASS", 0), STRING, 8, REPLACE, name, len(name))
    x.XMapWindow(display, window)
    x.XFlush(display)
    print("shown", flush=True)
    event = Event()
    while True:
        select.select([x.XConnectionNumber(display)], [], [])
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
