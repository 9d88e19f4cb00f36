#pragma once
// The Canvas of the Qt backend: the runtime's drawing calls on a QPainter, in window pixels, with
// the coordinate rules of the Windows drawing calls the program was laid out for.
#include <QIcon>
#include <QPainter>
#include <QRegion>

#include "platform/canvas.h"

namespace rc::platform::qt {

class QtCanvas final : public Canvas {
public:
    // `dirty`: the window pixels being repainted. The painter is clipped to them already; the
    // canvas also skips whatever lies wholly outside their bounds, because Qt lays out a caption
    // (the costly part of drawing it) before clipping it away.
    QtCanvas(QPainter& painter, const QRegion& dirty);

    PixelRect dirty_bounds() const { return bounds_; }

    // The painter's device pixels per window pixel: above 1 on a widget of a dense screen.
    double scale() const override;
    void draw_device_picture(const Picture& picture, int x, int y) override;
    void draw_picture(const Picture& picture, int x, int y) override;
    void fill_rect(const PixelRect& rect, std::uint32_t argb) override;
    void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                      std::uint32_t border) override;
    void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) override;
    void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) override;

private:
    bool outside(double left, double top, double right, double bottom) const;
    // Cuts the segment to the dirty bounds widened by `margin`; false when nothing of it is left.
    bool clip_to_dirty(double& x1, double& y1, double& x2, double& y2, double margin) const;

    QPainter& painter_;
    const QRegion& dirty_;
    PixelRect bounds_;
};

// The picture's own pixels seen as a QImage, without a copy: Picture and QImage::Format_ARGB32
// store the same 0xAARRGGBB words. Valid while the picture is alive and unchanged.
QImage image_view(const Picture& picture);

// An icon of the picture: its own pixels, and where it can be drawn again, the same at 200 %, so
// that a notification area on a dense screen shows it sharp.
QIcon icon_of(const Picture& picture);

// The label font: the face asked for where it is installed, else a bold sans serif with Cyrillic,
// sized in pixels at the 96 dots per inch that the window layouts were made for.
QFont label_font(const Font& font);

}  // namespace rc::platform::qt
