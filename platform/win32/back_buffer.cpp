/*
 * Owns a memory bitmap and the device context it is selected into, and makes both anew whenever
 * the size changes.
 */
#include "platform/win32/back_buffer.h"

namespace rc::platform::win32 {

BackBuffer::~BackBuffer() { release(); }

void BackBuffer::release() {
    if (dc_) {
        // The bitmap is put back out of the DC before either is deleted, because GDI does not
        // delete a bitmap that is still selected into a DC.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    width_ = height_ = 0;
}

bool BackBuffer::fit(int width, int height) {
    // With the same size and a live DC, the pixels are kept, and false tells the caller it need
    // not redraw everything.
    if (dc_ && width == width_ && height == height_) return false;
    release();
    // A zero or negative size leaves no buffer but still reports true.
    if (width <= 0 || height <= 0) return true;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    // If either one fails, the whole buffer is released and dc() is null, yet true is still
    // returned.
    if (!bitmap_ || !dc_) {
        release();
        return true;
    }
    previous_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace rc::platform::win32
