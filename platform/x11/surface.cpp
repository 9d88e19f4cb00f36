/*
 * Paints a window by copying pixels from a program-held RGB32 image straight into its X11 window.
 * supported gates this on the root visual's layout. send does nothing until image has made the
 * image. An outline given to set_outline shapes the window and has send zero the pixels outside it
 * on 32-bit windows. The graphics context is made on the first send and freed on destruction.
 */
#include "platform/x11/surface.h"

#include "platform/x11/properties.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace rc::platform::x11 {

namespace {

bool root_takes_rgb32(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Pixels go out as 32-bit words with the least significant byte first, so a server wanting the
    // other order is refused.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool word_pixels = false;
    // Each depth-24 format in the list overwrites the flag, so the last one listed decides.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) word_pixels = f.data->bits_per_pixel == 32;
    if (!word_pixels) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || screen->root_depth != 24) return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != 24) continue;
        // The root visual must be true colour with red in the third byte, as QImage::Format_RGB32
        // keeps its words: 0xffRRGGBB.
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                       v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    }
    return false;
}

}  // namespace

bool Surface::supported() {
    xcb_connection_t* c = x11_connection();
    return c && !xcb_connection_has_error(c) && root_takes_rgb32(c);
}

// Asked once: the question goes through Qt's native interface, a dozen calls a tick need not make.
Surface::Surface() : connection_(x11_connection()) {}

Surface::~Surface() {
    if (gc_ && connection_) xcb_free_gc(connection_, gc_);
}

QImage& Surface::image(QSize size) {
    // The same size keeps the pixels; any other size makes a new image whose pixels are not set.
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    return image_;
}

std::optional<QSize> Surface::window_size(std::uint32_t window) {
    if (!connection_) return std::nullopt;
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
    if (!reply) return std::nullopt;
    return QSize(reply->width, reply->height);
}

int Surface::depth_of(std::uint32_t window) {
    // One geometry round trip per new window id; a failed reply or any depth but 32 counts as 24.
    if (window != window_) {
        window_ = window;
        depth_ = 24;
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        if (reply && reply->depth == 32) depth_ = 32;
    }
    return depth_;
}

bool Surface::set_outline(const QWidget& widget, PixelMask outline) {
    xcb_connection_t* c = connection_;
    // Kept even when shaping fails below, so send still clears the outside on 32-bit windows.
    outline_ = std::move(outline);
    has_outline_ = true;
    if (!c) return false;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    if (!shape || !shape->present) return false;
    // Rows with the same spans go as one band of rectangles.
    std::vector<xcb_rectangle_t> rects;
    // Example: rows 0 to 2 each holding the span [2,8), with row 3 different, give one rectangle
    // at (2,0), 6 wide and 3 high. YX_BANDED promises bands in rising y and rectangles in rising
    // x, so each row's spans must come left to right.
    for (int y = 0; y < outline_.height();) {
        const auto& spans = outline_.row(y);
        int end = y + 1;
        while (end < outline_.height() && outline_.row(end) == spans) ++end;
        for (const PixelMask::Span& s : spans)
            rects.push_back({std::int16_t(s.x0), std::int16_t(y), std::uint16_t(s.x1 - s.x0), std::uint16_t(end - y)});
        y = end;
    }
    // SO_SET replaces the whole bounding shape with these rectangles.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         xcb_window_t(widget.winId()), 0, 0, std::uint32_t(rects.size()), rects.data());
    xcb_flush(c);
    return true;
}

void Surface::clear_outside(const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
        int x = r.left();
        // x is the first column not yet handled; clearing never moves it back.
        const auto clear_to = [&](int end) {
            end = std::min(end, r.right() + 1);
            if (x < end) std::memset(row + x, 0, std::size_t(end - x) * 4);
            x = std::max(x, end);
        };
        // With r spanning columns 0 to 9 and spans [2,5) and [7,8), columns 0-1, 5-6 and 8-9
        // become 0, which is transparent. Rows below the outline have no spans and are cleared
        // whole.
        if (y < outline_.height())
            for (const PixelMask::Span& s : outline_.row(y)) {
                if (s.x1 <= x) continue;
                clear_to(s.x0);
                x = std::max(x, s.x1);
                if (x > r.right()) break;
            }
        clear_to(r.right() + 1);
    }
}

void Surface::send(const QWidget& widget, const std::vector<PixelRect>& rects) {
    xcb_connection_t* c = connection_;
    if (!c || image_.isNull()) return;
    const xcb_window_t window = xcb_window_t(widget.winId());
    // A window with an alpha channel takes premultiplied pixels: opaque ones as they are, and
    // nothing outside the outline.
    const bool alpha = depth_of(window) == 32;
    if (!gc_) {
        // Any window of the screen at this depth will do for the graphics context, so it outlives
        // a native window that Qt makes anew.
        gc_ = xcb_generate_id(c);
        // Made with this window as drawable, the context serves any window of the same root and
        // depth.
        xcb_create_gc(c, gc_, window, 0, nullptr);
    }
    // A request holds at most this many bytes; a tall rectangle goes in bands of rows.
    const std::size_t max_bytes = std::size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    for (const PixelRect& area : rects) {
        const PixelRect clipped = intersect(area, {0, 0, image_.width(), image_.height()});
        if (clipped.empty()) continue;
        const QRect r(clipped.left, clipped.top, clipped.width(), clipped.height());
        // The clearing is done in the image itself, so the zeroed pixels stay there for later
        // sends.
        if (alpha && has_outline_) clear_outside(r);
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
            // The depth sent must be the window's own; both depths use 32 bits per pixel in Z
            // format, which root_takes_rgb32 checked for 24.
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(band.width()),
                          std::uint16_t(band.height()), std::int16_t(band.left()), std::int16_t(band.top()), 0, std::uint8_t(alpha ? 32 : 24),
                          std::uint32_t(row_bytes * std::size_t(band.height())), first);
        }
    }
    xcb_flush(c);
}

}  // namespace rc::platform::x11
