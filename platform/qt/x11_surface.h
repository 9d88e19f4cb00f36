#pragma once
// A window's pixels kept by the program and copied to its X11 window directly. A tick redraws a
// few small rectangles once a second; through Qt's widget repaint path (the repaint manager, the
// backing store and its flush) that costs twice the drawing itself, run with cold caches every
// second. Here the dirty region is drawn into the window's own image and only its rectangles are
// sent, as they are, with one request each.
#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/region.h"

class QWidget;
struct xcb_connection_t;

namespace rc::platform {

class X11Surface {
public:
    // True on an X server whose windows take this program's 32-bit pixels as they are: 24-bit true
    // colour in 32-bit words, least significant byte first. Elsewhere windows paint through Qt.
    static bool supported();

    X11Surface();
    ~X11Surface();

    QSize size() const { return image_.size(); }
    // The window's pixels, `size` large; a new size loses the old content (the caller repaints it).
    QImage& image(QSize size);
    // Copies the rectangles' pixels from the image to the widget's X window.
    void send(const QWidget& widget, const std::vector<PixelRect>& rects);

private:
    xcb_connection_t* connection_;
    QImage image_;
    std::uint32_t gc_ = 0;
    std::vector<std::uint32_t> rows_;  // a narrow rectangle's rows side by side, kept between ticks
};

}  // namespace rc::platform
