#include "platform/win32/picture_icon.h"

#include <cstring>
#include <vector>

#include "platform/device_picture.h"

namespace rc::platform::win32 {

HICON icon_from_picture(const Picture& picture, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return nullptr;
    // Sized here: shrunk with the program's own area-averaging scaler, as the shell's scaling of a
    // 48 px icon down to 16 px is much coarser, and drawn anew where a dense screen wants it larger.
    Picture sized(width, height);
    draw_picture_sharp(sized, picture, 0, 0, picture.width, picture.height, {0, 0, width, height});

    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = width;
    header.bV5Height = -height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    std::memcpy(bits, sized.argb.data(), sized.argb.size() * sizeof(std::uint32_t));

    // The AND mask only matters where alpha is not used: fully transparent pixels are masked out.
    const int stride = ((width + 15) / 16) * 2;
    std::vector<unsigned char> mask(std::size_t(stride) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((sized.at(x, y) >> 24) == 0) mask[std::size_t(y * stride + x / 8)] |= 0x80 >> (x % 8);
    HBITMAP monochrome = CreateBitmap(width, height, 1, 1, mask.data());

    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = monochrome;
    info.hbmColor = colour;
    HICON icon = monochrome ? CreateIconIndirect(&info) : nullptr;
    if (monochrome) DeleteObject(monochrome);
    DeleteObject(colour);
    return icon;
}

}  // namespace rc::platform::win32
