#pragma once
// The Canvas on a window's back buffer: GDI+ for smooth shapes and pictures, GDI for text, whose
// font mapper finds a Cyrillic face for the program's bitmap-font name where GDI+ cannot.
#include <windows.h>

#include <gdiplus.h>

#include "platform/canvas.h"

namespace rc::platform::win32 {

class GdiCanvas final : public Canvas {
public:
    // Draws on `dc` only inside `clip`.
    GdiCanvas(HDC dc, const PixelRect& clip);

    void draw_picture(const Picture& picture, int x, int y) override;
    void fill_rect(const PixelRect& rect, std::uint32_t argb) override;
    void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                      std::uint32_t border) override;
    void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) override;
    void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) override;

private:
    Gdiplus::Graphics graphics_;
    PixelRect clip_;
};

}  // namespace rc::platform::win32
