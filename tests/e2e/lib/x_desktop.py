"""What the end-to-end tests need of an X desktop beyond xdotool and xprop: a watch for windows that
demand the user's attention, from before the clock starts; the messages by which a task bar stands
in for the user where the window manager must see the user's doing; and a window manager's ping.

    x_desktop.py watch CLASS
        prints "watching" once the watch is on; from then on every top-level window created is
        watched, and each time the window manager writes a _NET_WM_STATE holding
        _NET_WM_STATE_DEMANDS_ATTENTION on one whose WM_CLASS holds CLASS, prints
        "SECONDS WINDOW ROLE" (seconds since the watch began). Runs until killed.
    x_desktop.py now
        prints the X server's time now, in the milliseconds that X events are stamped with
    x_desktop.py front WINDOW
        asks the window manager to put WINDOW (a number) on top of its layer, as a task bar does
        when the user picks the window there; a click made through the X server alone would do on
        openbox, but GNOME's compositor never sees one. A window manager that takes no restack
        request (xfwm4) is asked to activate the window instead, as Xfce's task bar does
    x_desktop.py close WINDOW
        asks the window manager to close WINDOW, as the close button of its title bar does
    x_desktop.py above LOWER UPPER
        exit status 0 when UPPER (a number) stands above LOWER in the stack: their top-level windows
        (the window manager's frames round them, where there are any) as the root window lists them
    x_desktop.py ping WINDOW [SECONDS]
        pings WINDOW's program as a window manager does (_NET_WM_PING) and returns once it answers:
        by then the program has read every event the server sent it before, a press say. Gives up
        after SECONDS (5), with an exit status of 1

The window manager can flag a window and clear the flag again a moment later (when the window is
hidden), so looking from time to time could miss it; watching every change of the property cannot.
A window is watched from its creation, which comes before its first show.
"""
import ctypes
import ctypes.util
import select
import subprocess
import sys
import time

CREATE_NOTIFY, PROPERTY_NOTIFY, CLIENT_MESSAGE = 16, 28, 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK, SUBSTRUCTURE_REDIRECT_MASK, PROPERTY_CHANGE_MASK = 1 << 19, 1 << 20, 1 << 22
ATOM_TYPE = 4  # XA_ATOM


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


# The fields read here, at their places in XCreateWindowEvent and XPropertyEvent (LP64).
class CreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong)]


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("atom", ctypes.c_ulong)]


class PropertyTimeEvent(ctypes.Structure):
    _fields_ = PropertyEvent._fields_ + [("time", ctypes.c_ulong)]


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


def xlib():
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                     ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                  ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    # A window may be gone by the time it is looked at; that is no reason to stop watching.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    ignore = handler_type(lambda display, error: 0)
    x.XSetErrorHandler(ignore)

    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("x_desktop.py: cannot open the display")
    return x, display, ignore


def now():
    x, display, _ = xlib()
    # The server stamps the event of a property change with its time.
    probe = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    x.XSelectInput(display, probe, PROPERTY_CHANGE_MASK)
    x.XChangeProperty(display, probe, x.XInternAtom(display, b"WM_NAME", 0), 31, 8, 2, b"", 0)  # STRING, append
    event = Event()
    while True:
        x.XNextEvent(display, ctypes.byref(event))
        if event.type == PROPERTY_NOTIFY:
            print(ctypes.cast(ctypes.byref(event), ctypes.POINTER(PropertyTimeEvent)).contents.time)
            return


def ask(window, message, data):
    """Sends the window manager MESSAGE about WINDOW, as a pager or task bar (source 2) does."""
    x, display, _ = xlib()
    event = ClientMessageEvent(type=CLIENT_MESSAGE, send_event=1, display=display, window=window,
                               message_type=x.XInternAtom(display, message, 0), format=32)
    event.data[:] = data
    root = x.XDefaultRootWindow(display)
    x.XSendEvent(display, root, 0, SUBSTRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_REDIRECT_MASK, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)


def supports(message):
    """Whether the window manager lists MESSAGE among the hints it takes (_NET_SUPPORTED)."""
    listed = subprocess.run(["xprop", "-root", "_NET_SUPPORTED"], capture_output=True, text=True).stdout
    return message in listed.replace(",", " ").split()


def front(window):
    if supports("_NET_RESTACK_WINDOW"):
        ask(window, b"_NET_RESTACK_WINDOW", [2, 0, 0, 0, 0])  # no sibling, Above
    else:
        ask(window, b"_NET_ACTIVE_WINDOW", [2, 0, 0, 0, 0])  # from a pager, no time, nothing active


def ping(window, seconds):
    x, display, _ = xlib()
    protocols, net_ping = x.XInternAtom(display, b"WM_PROTOCOLS", 0), x.XInternAtom(display, b"_NET_WM_PING", 0)
    root = x.XDefaultRootWindow(display)
    # The answer is the same message sent back to the root window, for the clients that select
    # either of these there (Qt sends it to structure, other toolkits to substructure watchers).
    x.XSelectInput(display, root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF  # tells this ping's answer from any other
    event = ClientMessageEvent(type=CLIENT_MESSAGE, send_event=1, display=display, window=window,
                               message_type=protocols, format=32)
    event.data[:] = [net_ping, stamp, window, 0, 0]
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    limit = time.monotonic() + seconds
    answer = Event()
    while True:
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(answer))
            if answer.type != CLIENT_MESSAGE:
                continue
            message = ctypes.cast(ctypes.byref(answer), ctypes.POINTER(ClientMessageEvent)).contents
            if message.message_type == protocols and message.data[0] == net_ping and message.data[1] == stamp:
                return True
        left = limit - time.monotonic()
        if left <= 0:
            return False
        select.select([x.XConnectionNumber(display)], [], [], left)


def above(lower, upper):
    x, display, _ = xlib()

    def tree(window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                            ctypes.byref(count)):
            sys.exit(f"x_desktop.py: no window 0x{window:x}")
        listed = children[:count.value] if children else []
        if children:
            x.XFree(children)
        return root.value, parent.value, listed

    def top_level(window):
        while True:
            root, parent, _ = tree(window)
            if parent in (root, 0):
                return window
            window = parent

    order = tree(x.XDefaultRootWindow(display))[2]  # bottom first
    return order.index(top_level(upper)) > order.index(top_level(lower))


def watch(wanted):
    x, display, ignore = xlib()
    state = x.XInternAtom(display, b"_NET_WM_STATE", 0)
    attention = x.XInternAtom(display, b"_NET_WM_STATE_DEMANDS_ATTENTION", 0)
    wm_class = x.XInternAtom(display, b"WM_CLASS", 0)
    role = x.XInternAtom(display, b"WM_WINDOW_ROLE", 0)

    def read(window, name, kind, width):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x.XGetWindowProperty(display, window, name, 0, 1024, 0, kind, ctypes.byref(actual), ctypes.byref(fmt),
                                ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return []
        items = ctypes.cast(data, ctypes.POINTER(width))[:count.value]
        x.XFree(data)
        return items

    def text(window, name):
        return bytes(read(window, name, 0, ctypes.c_char)).replace(b"\0", b" ").decode(errors="replace").strip()

    x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    print("watching", flush=True)
    start = time.monotonic()
    event = Event()
    while True:
        x.XNextEvent(display, ctypes.byref(event))
        if event.type == CREATE_NOTIFY:
            created = ctypes.cast(ctypes.byref(event), ctypes.POINTER(CreateWindowEvent)).contents
            x.XSelectInput(display, created.window, PROPERTY_CHANGE_MASK)
        elif event.type == PROPERTY_NOTIFY:
            changed = ctypes.cast(ctypes.byref(event), ctypes.POINTER(PropertyEvent)).contents
            if changed.atom != state or wanted not in text(changed.window, wm_class):
                continue
            if attention in read(changed.window, state, ATOM_TYPE, ctypes.c_ulong):
                name = text(changed.window, role) or "(no role)"
                print(f"{time.monotonic() - start:.2f} 0x{changed.window:x} {name}", flush=True)


if __name__ == "__main__":
    if sys.argv[1:2] == ["watch"] and len(sys.argv) == 3:
        watch(sys.argv[2])
    elif sys.argv[1:] == ["now"]:
        now()
    elif sys.argv[1:2] == ["front"] and len(sys.argv) == 3:
        front(int(sys.argv[2], 0))
    elif sys.argv[1:2] == ["close"] and len(sys.argv) == 3:
        ask(int(sys.argv[2], 0), b"_NET_CLOSE_WINDOW", [0, 2, 0, 0, 0])  # no time, from a pager
    elif sys.argv[1:2] == ["above"] and len(sys.argv) == 4:
        sys.exit(0 if above(int(sys.argv[2], 0), int(sys.argv[3], 0)) else 1)
    elif sys.argv[1:2] == ["ping"] and len(sys.argv) in (3, 4):
        sys.exit(0 if ping(int(sys.argv[2], 0), float(sys.argv[3]) if len(sys.argv) == 4 else 5) else 1)
    else:
        sys.exit(__doc__)
