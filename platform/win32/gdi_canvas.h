#pragma once
// The Canvas on a window's back buffer: GDI+ for smooth shapes and pictures, GDI for text, whose
// font mapper finds a Cyrillic face for the program's bitmap-font name where GDI+ cannot. The
// program's window pixels become device pixels here, and only here: every shape, line and caption
// is drawn at the screen's own density.
#include <windows.h>

#include <gdiplus.h>

#include "platform/canvas.h"

namespace rc::platform::win32 {

class GdiCanvas final : public Canvas {
public:
    // Draws on `dc` only inside `device_clip` (device pixels); `scale` device pixels per window pixel.
    GdiCanvas(HDC dc, const PixelRect& device_clip, double scale);

    double scale() const override { return scale_; }
    void draw_picture(const Picture& picture, int x, int y) override;
    void draw_device_picture(const Picture& picture, int x, int y) override;
    void fill_rect(const PixelRect& rect, std::uint32_t argb) override;
    void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                      std::uint32_t border) override;
    void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) override;
    void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) override;
    // Opaque black under the whole clip, the start of every repaint.
    void clear();

private:
    // A picture's pixels one to one from device pixel (x, y), where they fall in the clip.
    void blit(const Picture& picture, int x, int y);
    Gdiplus::REAL device(double window_pixels) const { return Gdiplus::REAL(window_pixels * scale_); }

    Gdiplus::Graphics graphics_;
    PixelRect clip_;
    double scale_;
};

}  // namespace rc::platform::win32
