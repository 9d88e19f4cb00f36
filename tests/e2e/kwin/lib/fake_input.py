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
import socket
import struct
import sys

BTN_LEFT = 0x110


def message(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def fixed(value):
    return struct.pack("<i", int(round(value * 256)))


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
                    sys.exit("fake_input.py: KWin closed the connection")
                self.buffer += chunk
            sender, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if sender == registry and opcode == 0:  # global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                self.globals[body[8:8 + length - 1].decode()] = (name, struct.unpack_from("<I", body, 8 + (length + 3) // 4 * 4)[0])
            elif sender == 1 and opcode == 0:  # error
                sys.exit("fake_input.py: protocol error")
            elif sender == callback and opcode == 0:
                return


def main():
    conn = Connection()
    registry = 2
    conn.sock.sendall(message(1, 1, struct.pack("<I", registry)))
    conn.roundtrip(registry)
    if "org_kde_kwin_fake_input" not in conn.globals:
        sys.exit("fake_input.py: KWin offers no org_kde_kwin_fake_input (KWIN_WAYLAND_NO_PERMISSION_CHECKS=1?)")
    name, version = conn.globals["org_kde_kwin_fake_input"]
    device = conn.new_id()
    conn.sock.sendall(message(registry, 0, struct.pack("<I", name) + string("org_kde_kwin_fake_input")
                              + struct.pack("<II", min(version, 4), device)))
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
