"""The few pieces of the Wayland wire protocol that the test pointers speak themselves (so that a
session needs no client library for them): requests, strings and fixed-point numbers as the wire
carries them, and a connection that binds globals and waits for the compositor to take what it
was sent.
"""
import os
import socket
import struct
import sys


def message(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def fixed(value):
    return struct.pack("<i", int(round(value * 256)))


class Connection:
    """A connection to $WAYLAND_DISPLAY with its registry; `who` names the program in its errors."""

    REGISTRY = 2

    def __init__(self, who):
        self.who = who
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
        self.buffer = b""
        self.next_id = self.REGISTRY
        self.globals = {}  # interface: (name, version)
        self.sock.sendall(message(1, 1, struct.pack("<I", self.REGISTRY)))  # get_registry
        self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def bind(self, interface, version):
        """Binds the global of that interface at the lower of its version and `version`; its new id."""
        if interface not in self.globals:
            sys.exit(f"{self.who}: the compositor offers no {interface}")
        name, offered = self.globals[interface]
        new = self.new_id()
        self.sock.sendall(message(self.REGISTRY, 0, struct.pack("<I", name) + string(interface)
                                  + struct.pack("<II", min(offered, version), new)))
        return new

    def roundtrip(self):
        """Sends a sync and reads events until its callback is done; globals are noted."""
        callback = self.new_id()
        self.sock.sendall(message(1, 0, struct.pack("<I", callback)))
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from("<II", self.buffer)[1] >> 16:
                chunk = self.sock.recv(65536)
                if not chunk:
                    sys.exit(f"{self.who}: the compositor closed the connection")
                self.buffer += chunk
            sender, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if sender == self.REGISTRY and opcode == 0:  # global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                version = struct.unpack_from("<I", body, 8 + (length + 3) // 4 * 4)[0]
                self.globals[body[8:8 + length - 1].decode()] = (name, version)
            elif sender == 1 and opcode == 0:  # error
                sys.exit(f"{self.who}: protocol error")
            elif sender == callback and opcode == 0:
                return
