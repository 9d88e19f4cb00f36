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
import socket
import struct
import sys
import time

BTN_LEFT = 0x110


def message(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
        self.buffer = b""
        self.next_id = 2
        self.globals = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def roundtrip(self, registry=None):
        """Sends a sync and reads events until its callback is done; globals are noted."""
        callback = self.new_id()
        self.sock.sendall(message(1, 0, struct.pack("<I", callback)))
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from("<II", self.buffer)[1] >> 16:
                chunk = self.sock.recv(65536)
                if not chunk:
                    sys.exit("pointer.py: the compositor closed the connection")
                self.buffer += chunk
            sender, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if sender == registry and opcode == 0:  # global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                self.globals[body[8:8 + length - 1].decode()] = name
            elif sender == 1 and opcode == 0:  # error
                sys.exit("pointer.py: protocol error")
            elif sender == callback and opcode == 0:
                return


def main():
    conn = Connection()
    registry = 2
    conn.sock.sendall(message(1, 1, struct.pack("<I", registry)))
    conn.roundtrip(registry)
    if "zwlr_virtual_pointer_manager_v1" not in conn.globals:
        sys.exit("pointer.py: the compositor offers no zwlr_virtual_pointer_manager_v1")
    manager, device = conn.new_id(), conn.new_id()
    bind = (struct.pack("<I", conn.globals["zwlr_virtual_pointer_manager_v1"]) + string("zwlr_virtual_pointer_manager_v1")
            + struct.pack("<II", 1, manager))
    # create_virtual_pointer(seat: none, the default seat; id)
    conn.sock.sendall(message(registry, 0, bind) + message(manager, 0, struct.pack("<II", 0, device)))
    conn.roundtrip()
    print("ready", flush=True)
    start = time.monotonic()
    for line in sys.stdin:
        now = struct.pack("<I", int((time.monotonic() - start) * 1000) & 0xFFFFFFFF)
        words = line.split()
        if words[:1] == ["move"] and len(words) == 3:
            dx, dy = (int(round(float(w) * 256)) for w in words[1:])
            request = message(device, 0, now + struct.pack("<ii", dx, dy))  # motion
        elif words in (["press"], ["release"]):
            request = message(device, 2, now + struct.pack("<II", BTN_LEFT, 1 if words[0] == "press" else 0))
        else:
            sys.exit(f"pointer.py: no such command: {line.strip()}")
        conn.sock.sendall(request + message(device, 4))  # and a frame
        conn.roundtrip()
        print("done", flush=True)


if __name__ == "__main__":
    main()
