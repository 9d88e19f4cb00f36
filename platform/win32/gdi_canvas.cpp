#include "platform/win32/gdi_canvas.h"

#include <cmath>

#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

Gdiplus::Color colour(std::uint32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(argb)); }

// The program is not DPI-aware, so a point is always 96/72 pixels.
int font_height(double points) { return -int(std::lround(points * 96.0 / 72.0)); }

}  // namespace

GdiCanvas::GdiCanvas(HDC dc, const PixelRect& clip) : graphics_(dc), clip_(clip) {
    graphics_.SetClip(Gdiplus::Rect(clip.left, clip.top, clip.width(), clip.height()));
    graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel (x, y) covers [x, x + 1) as in the portable rasterizer, so all backends place edges alike.
    graphics_.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics_.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
}

void GdiCanvas::draw_picture(const Picture& picture, int x, int y) {
    if (picture.empty()) return;
    // Only the part under the clip is handed over: the background picture can be far larger.
    const PixelRect dest = intersect({x, y, x + picture.width, y + picture.height}, clip_);
    if (dest.empty()) return;
    Gdiplus::Bitmap bitmap(picture.width, picture.height, picture.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.argb.data())));
    graphics_.DrawImage(&bitmap, Gdiplus::Rect(dest.left, dest.top, dest.width(), dest.height()), dest.left - x,
                        dest.top - y, dest.width(), dest.height(), Gdiplus::UnitPixel);
}

void GdiCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    if (rect.empty()) return;
    Gdiplus::SolidBrush brush(colour(argb));
    graphics_.FillRectangle(&brush, rect.left, rect.top, rect.width(), rect.height());
}

void GdiCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                             std::uint32_t border) {
    const Gdiplus::REAL l = Gdiplus::REAL(left), t = Gdiplus::REAL(top);
    const Gdiplus::REAL w = Gdiplus::REAL(right - left), h = Gdiplus::REAL(bottom - top);
    if (fill) {
        Gdiplus::SolidBrush brush(colour(fill));
        graphics_.FillEllipse(&brush, l, t, w, h);
    }
    if (border) {
        // A one-pixel border just inside the box, like the other backends.
        Gdiplus::Pen pen(colour(border), 1.0f);
        graphics_.DrawEllipse(&pen, l + 0.5f, t + 0.5f, w - 1.0f, h - 1.0f);
    }
}

void GdiCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) {
    if (width <= 0 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (!dotted) {
        Gdiplus::Pen pen(colour(argb), Gdiplus::REAL(width));
        pen.SetStartCap(Gdiplus::LineCapRound);
        pen.SetEndCap(Gdiplus::LineCapRound);
        graphics_.DrawLine(&pen, Gdiplus::REAL(x1), Gdiplus::REAL(y1), Gdiplus::REAL(x2), Gdiplus::REAL(y2));
        return;
    }
    // Round dots of the line's width, centres two widths apart, the first on the line's start: the
    // same dots the portable rasterizer draws, which a dash pattern cannot reproduce.
    Gdiplus::SolidBrush brush(colour(argb));
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double pitch = 2.0 * width;
    const int dots = int(std::floor(len / pitch)) + 1;
    const double ux = len > 0 ? (x2 - x1) / len : 1.0, uy = len > 0 ? (y2 - y1) / len : 0.0;
    const Gdiplus::REAL d = Gdiplus::REAL(width);
    for (int k = 0; k < dots; ++k) {
        const double cx = x1 + ux * pitch * k, cy = y1 + uy * pitch * k;
        graphics_.FillEllipse(&brush, Gdiplus::REAL(cx - width / 2.0), Gdiplus::REAL(cy - width / 2.0), d, d);
    }
}

void GdiCanvas::draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) {
    const PixelRect area = intersect(box, clip_);
    if (area.empty() || utf8.empty()) return;
    const std::wstring text = widen(utf8);
    const std::wstring face = widen(font.face);
    graphics_.Flush(Gdiplus::FlushIntentionSync);
    HDC dc = graphics_.GetHDC();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HFONT hfont = CreateFontW(font_height(font.points), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                              FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, face.c_str());
    SelectObject(dc, hfont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    RECT r{box.left, box.top, box.right, box.bottom};
    DrawTextW(dc, text.data(), int(text.size()), &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    RestoreDC(dc, saved);
    DeleteObject(hfont);
    graphics_.ReleaseHDC(dc);
}

}  // namespace rc::platform::win32
