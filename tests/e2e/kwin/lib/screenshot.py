"""The screen of KWin on Wayland, as a binary PPM, through KWin's screenshot interface on the session
bus (org.kde.KWin.ScreenShot2; KWin lets any client use it when started with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1).

    screenshot.py OUT.ppm
"""
import os
import sys

import dbus

RGB32, ARGB32, ARGB32_PREMULTIPLIED = 4, 5, 6  # QImage's formats, as KWin names them


def main(out):
    shot = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    read_end, write_end = os.pipe()
    meta = shot.CaptureActiveScreen({"native-resolution": True}, dbus.types.UnixFd(write_end),
                                    dbus_interface="org.kde.KWin.ScreenShot2")
    os.close(write_end)
    chunks = []
    while chunk := os.read(read_end, 1 << 20):
        chunks.append(chunk)
    data = b"".join(chunks)
    width, height, stride = int(meta["width"]), int(meta["height"]), int(meta["stride"])
    if int(meta["format"]) not in (RGB32, ARGB32, ARGB32_PREMULTIPLIED) or len(data) < stride * height:
        sys.exit(f"screenshot.py: an image of format {int(meta['format'])}, {len(data)} bytes for {width}x{height}")
    rgb = bytearray()
    for y in range(height):
        row = data[y * stride:y * stride + 4 * width]
        # Each pixel is one 32-bit word 0xAARRGGBB, little-endian: B, G, R, A.
        line = bytearray(3 * width)
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        rgb += line
    with open(out, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
