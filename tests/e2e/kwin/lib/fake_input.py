"""A pointer for KWin on Wayland, through KWin's fake input protocol (org_kde_kwin_fake_input; KWin
offers it to any client when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1). Its events go
through KWin's own input handling, so they reach Wayland surfaces and X windows alike.

    fake_input.py
        prints "ready" once the device is made, then takes commands on standard input, one a line,
        until it ends:
            move X Y       the pointer to X,Y (logical pixels of the screen)
            by DX DY       the pointer moved by DX, DY, as a hand moves a mouse: KWin passes this
                           on as relative motion too, which it does not for a move to a place
            press          the left button down
            release        the left button up
        After each command it waits for KWin to have taken it and prints "done".

Speaks the Wayland wire protocol itself: the session needs no client library for it.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from wayland_wire import Connection, fixed, message, string  # noqa: E402

BTN_LEFT = 0x110


def main():
    conn = Connection("fake_input.py")
    if "org_kde_kwin_fake_input" not in conn.globals:
        sys.exit("fake_input.py: KWin offers no org_kde_kwin_fake_input (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1?)")
    device = conn.bind("org_kde_kwin_fake_input", 4)
    conn.sock.sendall(message(device, 0, string("roundclock tests") + string("driving the pointer")))  # authenticate
    conn.roundtrip()
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["move"] and len(words) == 3:
            conn.sock.sendall(message(device, 9, fixed(float(words[1])) + fixed(float(words[2]))))
        elif words[:1] == ["by"] and len(words) == 3:
            conn.sock.sendall(message(device, 1, fixed(float(words[1])) + fixed(float(words[2]))))
        elif words in (["press"], ["release"]):
            conn.sock.sendall(message(device, 2, struct.pack("<II", BTN_LEFT, 1 if words[0] == "press" else 0)))
        elif words:
            sys.exit(f"fake_input.py: no such command: {line.strip()}")
        conn.roundtrip()
        print("done", flush=True)


if __name__ == "__main__":
    main()
