"""A pointer for a headless wlroots session: a virtual pointer device (zwlr_virtual_pointer_v1)
that lives until this program is ended. While it lives, the seat has a pointer, and
`swaymsg seat - cursor set|press|release` moves and clicks it. Prints "ready" once the device is
made, then takes commands on standard input, one a line, until it ends:

    move DX DY     the pointer moved by DX, DY logical pixels, as a hand moves a mouse: sway tells
                   the surface under the pointer, or the one holding it while a button is down,
                   the motion and the relative motion
    press          the left button down
    release        the left button up

After each command it waits for sway to have taken it and prints "done". (sway 1.7 gives a surface
that holds the pointer no motion for `swaymsg seat - cursor move`, so a drag moves this way.)
Speaks the Wayland wire protocol itself: the session needs no client library for it.
"""
import os
import struct
import sys
import time

# Beside this file where the session copies it, else in the suites' shared folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib"))
from wayland_wire import Connection, fixed, message  # noqa: E402

BTN_LEFT = 0x110


def main():
    conn = Connection("pointer.py")
    manager = conn.bind("zwlr_virtual_pointer_manager_v1", 1)
    device = conn.new_id()
    # create_virtual_pointer(seat: none, the default seat; id)
    conn.sock.sendall(message(manager, 0, struct.pack("<II", 0, device)))
    conn.roundtrip()
    print("ready", flush=True)
    start = time.monotonic()
    for line in sys.stdin:
        now = struct.pack("<I", int((time.monotonic() - start) * 1000) & 0xFFFFFFFF)
        words = line.split()
        if words[:1] == ["move"] and len(words) == 3:
            request = message(device, 0, now + fixed(float(words[1])) + fixed(float(words[2])))  # motion
        elif words in (["press"], ["release"]):
            request = message(device, 2, now + struct.pack("<II", BTN_LEFT, 1 if words[0] == "press" else 0))
        else:
            sys.exit(f"pointer.py: no such command: {line.strip()}")
        conn.sock.sendall(request + message(device, 4))  # and a frame
        conn.roundtrip()
        print("done", flush=True)


if __name__ == "__main__":
    main()
