#pragma once
// A window's pixels kept by the program and copied to its X11 window directly. A tick redraws a
// few small rectangles once a second; through Qt's widget repaint path (the repaint manager, the
// backing store and its flush) that costs twice the drawing itself, run with cold caches every
// second. Here the dirty region is drawn into the window's own image and only its rectangles are
// sent, as they are, with one request each.
//
// Everything here is in device pixels, the X window's own. The outline is given to X twice: as
// the window's shape, and, where Qt made the window with an alpha channel, as the alpha of the
// pixels sent (transparent outside), so that a compositor that ignores shapes still shows it round.
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/region.h"

class QWidget;
struct xcb_connection_t;

namespace rc::platform::x11 {

class Surface {
public:
    // True on an X server whose windows take this program's 32-bit pixels as they are: 24-bit true
    // colour in 32-bit words, least significant byte first. Elsewhere windows paint through Qt.
    static bool supported();

    Surface();
    ~Surface();

    QSize size() const { return image_.size(); }
    // The X window's own size, as Qt made it; nothing when the server does not know the window.
    std::optional<QSize> window_size(std::uint32_t window);
    // The window's pixels, `size` large; a new size loses the old content (the caller repaints it).
    QImage& image(QSize size);
    // The window's shape; pixels outside it are sent transparent. False where the X server cannot
    // shape windows: only a compositor then cuts the window, by that transparency.
    bool set_outline(const QWidget& widget, PixelMask outline);
    // Copies the rectangles' pixels from the image to the widget's X window.
    void send(const QWidget& widget, const std::vector<PixelRect>& rects);

private:
    // The window's depth, asked once per X window: 32 when it has an alpha channel.
    int depth_of(std::uint32_t window);
    // Makes the pixels of the rectangle that lie outside the outline transparent.
    void clear_outside(const QRect& r);

    xcb_connection_t* connection_;
    QImage image_;
    std::uint32_t gc_ = 0;
    std::uint32_t window_ = 0;  // the X window depth_ belongs to
    int depth_ = 24;
    bool has_outline_ = false;
    PixelMask outline_;
    std::vector<std::uint32_t> rows_;  // a narrow rectangle's rows side by side, kept between ticks
};

}  // namespace rc::platform::x11
