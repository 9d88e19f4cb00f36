"""A pointer for a headless wlroots session: a virtual pointer device (zwlr_virtual_pointer_v1)
that lives until this program is ended. While it lives, the seat has a pointer, and
`swaymsg seat - cursor set|press|release` moves and clicks it. Prints "ready" once the device is
made. Speaks the Wayland wire protocol itself: the session needs no client library for it.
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


def main():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
    conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    conn.connect(path)
    display, registry, callback = 1, 2, 3
    conn.sendall(message(display, 1, struct.pack("<I", registry)) + message(display, 0, struct.pack("<I", callback)))

    manager = None
    buffer = b""
    done = False
    while not done:
        chunk = conn.recv(65536)
        if not chunk:
            sys.exit("the compositor closed the connection")
        buffer += chunk
        while len(buffer) >= 8:
            sender, word = struct.unpack_from("<II", buffer)
            size, opcode = word >> 16, word & 0xFFFF
            if len(buffer) < size:
                break
            body, buffer = buffer[8:size], buffer[size:]
            if sender == registry and opcode == 0:  # global: name, interface, version
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                if interface == "zwlr_virtual_pointer_manager_v1":
                    manager = name
            elif sender == callback and opcode == 0:  # done: every global has been told
                done = True
            elif sender == display and opcode == 0:  # error
                sys.exit("protocol error")
    if manager is None:
        sys.exit("the compositor offers no zwlr_virtual_pointer_manager_v1")
    manager_id, pointer_id = 4, 5
    bind = struct.pack("<I", manager) + string("zwlr_virtual_pointer_manager_v1") + struct.pack("<II", 1, manager_id)
    # create_virtual_pointer(seat: none, the default seat; id)
    conn.sendall(message(registry, 0, bind) + message(manager_id, 0, struct.pack("<II", 0, pointer_id)))
    print("ready", flush=True)
    while conn.recv(65536):
        pass


if __name__ == "__main__":
    main()
