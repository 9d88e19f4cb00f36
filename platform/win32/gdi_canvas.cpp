#include "platform/win32/gdi_canvas.h"

#include <cmath>

#include "platform/device_picture.h"
#include "platform/win32/wide_text.h"

namespace rc::platform::win32 {

namespace {

Gdiplus::Color colour(std::uint32_t argb) { return Gdiplus::Color(Gdiplus::ARGB(argb)); }

// Font sizes are in points; the program is DPI aware, so a point is 1/72 inch at the canvas's density.
int font_height(double points, double scale) { return -int(std::lround(points * 96.0 / 72.0 * scale)); }

}  // namespace

GdiCanvas::GdiCanvas(HDC dc, const PixelRect& device_clip, double scale)
    : graphics_(dc), clip_(device_clip), scale_(scale) {
    graphics_.SetClip(Gdiplus::Rect(clip_.left, clip_.top, clip_.width(), clip_.height()));
    graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel (x, y) covers [x, x + 1) as in the portable rasterizer, so all backends place edges alike.
    graphics_.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics_.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
}

void GdiCanvas::clear() {
    Gdiplus::SolidBrush brush(colour(0xFF000000u));
    graphics_.FillRectangle(&brush, clip_.left, clip_.top, clip_.width(), clip_.height());
}

void GdiCanvas::blit(const Picture& picture, int x, int y) {
    if (picture.empty()) return;
    // Only the part under the clip is handed over: the background picture can be far larger.
    const PixelRect dest = intersect({x, y, x + picture.width, y + picture.height}, clip_);
    if (dest.empty()) return;
    Gdiplus::Bitmap bitmap(picture.width, picture.height, picture.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.argb.data())));
    graphics_.DrawImage(&bitmap, Gdiplus::Rect(dest.left, dest.top, dest.width(), dest.height()), dest.left - x,
                        dest.top - y, dest.width(), dest.height(), Gdiplus::UnitPixel);
}

void GdiCanvas::draw_picture(const Picture& picture, int x, int y) {
    if (scale_ == 1.0) blit(picture, x, y);
    else blit(picture_at_scale(picture, scale_), device_pixels(x, scale_), device_pixels(y, scale_));
}

void GdiCanvas::draw_device_picture(const Picture& picture, int x, int y) {
    blit(picture, device_pixels(x, scale_), device_pixels(y, scale_));
}

void GdiCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    // On whole device pixels, as the windows' edges and the repainted areas are.
    const PixelRect r = device_rect(rect, scale_);
    if (r.empty()) return;
    Gdiplus::SolidBrush brush(colour(argb));
    graphics_.FillRectangle(&brush, r.left, r.top, r.width(), r.height());
}

void GdiCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                             std::uint32_t border) {
    const Gdiplus::REAL l = device(left), t = device(top);
    const Gdiplus::REAL w = device(right - left), h = device(bottom - top);
    if (fill) {
        Gdiplus::SolidBrush brush(colour(fill));
        graphics_.FillEllipse(&brush, l, t, w, h);
    }
    if (border) {
        // A border one window pixel wide just inside the box, like the other backends.
        const Gdiplus::REAL b = device(1.0);
        Gdiplus::Pen pen(colour(border), b);
        graphics_.DrawEllipse(&pen, l + b / 2, t + b / 2, w - b, h - b);
    }
}

void GdiCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) {
    if (width <= 0 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const double ax = x1 * scale_, ay = y1 * scale_, bx = x2 * scale_, by = y2 * scale_, thick = width * scale_;
    if (!dotted) {
        Gdiplus::Pen pen(colour(argb), Gdiplus::REAL(thick));
        pen.SetStartCap(Gdiplus::LineCapRound);
        pen.SetEndCap(Gdiplus::LineCapRound);
        graphics_.DrawLine(&pen, Gdiplus::REAL(ax), Gdiplus::REAL(ay), Gdiplus::REAL(bx), Gdiplus::REAL(by));
        return;
    }
    // Round dots of the line's width, centres two widths apart, the first on the line's start: the
    // same dots the portable rasterizer draws, which a dash pattern cannot reproduce.
    Gdiplus::SolidBrush brush(colour(argb));
    const double len = std::hypot(bx - ax, by - ay);
    const double pitch = 2.0 * thick;
    const int dots = int(std::floor(len / pitch)) + 1;
    const double ux = len > 0 ? (bx - ax) / len : 1.0, uy = len > 0 ? (by - ay) / len : 0.0;
    const Gdiplus::REAL d = Gdiplus::REAL(thick);
    for (int k = 0; k < dots; ++k) {
        const double cx = ax + ux * pitch * k, cy = ay + uy * pitch * k;
        graphics_.FillEllipse(&brush, Gdiplus::REAL(cx - thick / 2.0), Gdiplus::REAL(cy - thick / 2.0), d, d);
    }
}

void GdiCanvas::draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) {
    const PixelRect device_box = device_rect(box, scale_);
    const PixelRect area = intersect(device_box, clip_);
    if (area.empty() || utf8.empty()) return;
    const std::wstring text = widen(utf8);
    const std::wstring face = widen(font.face);
    graphics_.Flush(Gdiplus::FlushIntentionSync);
    HDC dc = graphics_.GetHDC();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HFONT hfont = CreateFontW(font_height(font.points, scale_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                              FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, face.c_str());
    SelectObject(dc, hfont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    RECT r{device_box.left, device_box.top, device_box.right, device_box.bottom};
    DrawTextW(dc, text.data(), int(text.size()), &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    RestoreDC(dc, saved);
    DeleteObject(hfont);
    graphics_.ReleaseHDC(dc);
}

}  // namespace rc::platform::win32
