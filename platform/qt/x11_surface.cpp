#include "platform/qt/x11_surface.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <xcb/xcb.h>

namespace rc::platform {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool root_takes_rgb32(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool word_pixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) word_pixels = f.data->bits_per_pixel == 32;
    if (!word_pixels) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || screen->root_depth != 24) return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != 24) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                       v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    }
    return false;
}

}  // namespace

bool X11Surface::supported() {
    xcb_connection_t* c = connection();
    return c && !xcb_connection_has_error(c) && root_takes_rgb32(c);
}

// Asked once: the question goes through Qt's native interface, a dozen calls a tick need not make.
X11Surface::X11Surface() : connection_(connection()) {}

X11Surface::~X11Surface() {
    if (gc_ && connection_) xcb_free_gc(connection_, gc_);
}

QImage& X11Surface::image(QSize size) {
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    return image_;
}

void X11Surface::send(const QWidget& widget, const std::vector<PixelRect>& rects) {
    xcb_connection_t* c = connection_;
    if (!c || image_.isNull()) return;
    const xcb_window_t window = xcb_window_t(widget.winId());
    if (!gc_) {
        // Any window of the screen at this depth will do for the graphics context, so it outlives
        // a native window that Qt makes anew.
        gc_ = xcb_generate_id(c);
        xcb_create_gc(c, gc_, window, 0, nullptr);
    }
    // A request holds at most this many bytes; a tall rectangle goes in bands of rows.
    const std::size_t max_bytes = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    for (const PixelRect& area : rects) {
        const PixelRect clipped = intersect(area, {0, 0, image_.width(), image_.height()});
        if (clipped.empty()) continue;
        const QRect r(clipped.left, clipped.top, clipped.width(), clipped.height());
        const std::size_t row_bytes = std::size_t(r.width()) * 4;
        const int rows_per_request = int(std::max<std::size_t>(1, max_bytes / row_bytes));
        for (int top = r.top(); top <= r.bottom(); top += rows_per_request) {
            const QRect band(r.left(), top, r.width(), std::min(rows_per_request, r.bottom() + 1 - top));
            // The rows must lie next to each other; a band as wide as the image already does.
            const auto row_start = [&](int y) { return image_.constScanLine(y) + std::size_t(band.left()) * 4; };
            const uchar* first = row_start(band.top());
            if (band.width() != image_.width()) {
                const std::size_t width = std::size_t(band.width());
                rows_.resize(width * std::size_t(band.height()));
                for (int y = 0; y < band.height(); ++y)
                    std::memcpy(&rows_[std::size_t(y) * width], row_start(band.top() + y), row_bytes);
                first = reinterpret_cast<const uchar*>(rows_.data());
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(band.width()),
                          std::uint16_t(band.height()), std::int16_t(band.left()), std::int16_t(band.top()), 0, 24,
                          std::uint32_t(row_bytes * std::size_t(band.height())), first);
        }
    }
    xcb_flush(c);
}

}  // namespace rc::platform
