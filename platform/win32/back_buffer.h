#pragma once
// A window's persistent picture: a 32-bit memory bitmap that the program paints into only where
// something changed, and from which every WM_PAINT is copied, so exposure never repaints controls
// and nothing flickers.
#include <windows.h>

namespace rc::platform::win32 {

class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer this size; true when it had to be made anew (its pixels are then undefined).
    bool fit(int width, int height);
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace rc::platform::win32
