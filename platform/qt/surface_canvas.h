#pragma once
// The Canvas of a window that keeps its own pixels (platform/x11/surface). What a tick draws, the face
// copied back under the hands, the solid hands and the pivot, is done here with a few loops over
// the image's rows. A tick comes once a second with cold caches, and Qt's painter (its engine,
// stroker, rasterizer and blend functions) then costs more to fetch than to run. Captions and
// dotted hands, which only a drag shows, still go through Qt's painter, begun on first use.
//
// It takes window pixels and draws at the image's density: `density` device pixels to the window
// pixel, lines as wide and discs as large as that many times their size, and pictures the runtime
// made at that density one to one.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/device_picture.h"
#include "platform/qt/qt_canvas.h"

namespace rc::platform::qt {

class SurfaceCanvas final : public Canvas {
public:
    // Draws into `image` (Format_RGB32) inside `areas` only, rectangles of device pixels that do not
    // overlap. A tick's areas are the boxes along the hands that moved: a few thousand pixels, where
    // their bounds would be several times more to copy and to stroke.
    SurfaceCanvas(QImage& image, const std::vector<PixelRect>& areas, double density = 1.0);

    double scale() const override { return k_; }
    void draw_device_picture(const Picture& picture, int x, int y) override;
    void draw_picture(const Picture& picture, int x, int y) override;
    void fill_rect(const PixelRect& rect, std::uint32_t argb) override;
    void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                      std::uint32_t border) override;
    void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) override;
    void draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) override;

private:
    std::uint32_t* row(int y) const { return bits_ + std::ptrdiff_t(y) * stride_; }
    // The same calls within one area, `clip`.
    void picture_in(const PixelRect& clip, const Picture& picture, int x, int y);
    void rect_in(const PixelRect& clip, const PixelRect& rect, std::uint32_t argb);
    void ellipse_in(const PixelRect& clip, double left, double top, double right, double bottom, std::uint32_t fill,
                    std::uint32_t border);
    void line_in(const PixelRect& clip, double x1, double y1, double x2, double y2, std::uint32_t argb, double width);
    int device(double v) const;  // a window pixel edge in device pixels
    // Qt's painter on the same pixels, for what is drawn here rarely.
    QtCanvas& painter_canvas();

    QImage& image_;
    std::uint32_t* bits_;
    std::ptrdiff_t stride_;         // pixels from one row to the next
    double k_;                      // device pixels to the window pixel
    std::vector<PixelRect> areas_;  // within the image
    PixelRect bounds_;              // of the areas
    QRegion clip_region_;           // the areas, for the painter
    QRegion window_region_;         // the window pixels they touch
    std::optional<QPainter> painter_;
    std::optional<QtCanvas> painter_canvas_;
};

}  // namespace rc::platform::qt
