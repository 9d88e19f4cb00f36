#pragma once
// One native window of the program: a frameless top-level QWidget that passes its paints and its
// pointer input on through two callbacks and knows nothing else of the program.
//
// The program speaks window pixels; Qt places the window in its own logical pixels, which are the
// same, and the screen has devicePixelRatio device pixels to each (2 at 200 %, 1.5 at 150 %). This
// is where the two meet: the outline, the pixels this window keeps and the rectangles it sends are
// in device pixels, and the canvas it paints with takes window pixels and draws at device resolution.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/native.h"

namespace rc::platform::x11 {
class Surface;
}

namespace rc::platform::qt {

class NativeWidget final : public QWidget {
public:
    explicit NativeWidget(const std::string& name);
    ~NativeWidget() override;

    // The rectangles are to be drawn anew. Where the window keeps its own pixels (X11) it is drawn by
    // draw_pending(), so that every change one event makes is drawn together: a hand that moves
    // its two ends one after the other is drawn once. Elsewhere Qt's repaint does the same.
    void invalidate(const std::vector<PixelRect>& rects);
    void draw_pending();
    // draw_pending() once the event loop comes back.
    void draw_pending_later();
    // Cuts the window to the region; false where the window cannot be cut (an X server without the
    // shape extension: its transparent corners still show it round under a compositor).
    bool set_outline(const WindowRegion& region);

    // Window pixels; a paint gets a canvas that draws nothing outside the bounds it is given.
    // Cleared when the window is destroyed, so that nothing reaches the program from a widget that
    // only waits to be deleted.
    std::function<void(const PointerEvent&)> on_pointer;
    std::function<void(Canvas&, const PixelRect&)> on_paint;

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The X window's size in device pixels: measured once the window exists, as Qt's rounding of a
    // scaled side is its own (15 pixels at 150 % are 22); before, the nearest, a half to the even.
    QSize device_size() const;
    // The outline at the window's current density and device size, given to X if it changed.
    bool apply_outline();
    void pointer(PointerEvent::Kind kind, const QMouseEvent& event);
    // Draws these rectangles and the pending ones into the surface's image and sends them to the window.
    void paint_direct(std::vector<PixelRect> rects);

    std::unique_ptr<x11::Surface> surface_;  // on X11; elsewhere Qt paints the widget
    std::vector<PixelRect> pending_;       // invalidated, not yet drawn; they may overlap
    bool posted_ = false;                  // a draw_pending() call is queued
    std::optional<WindowRegion> outline_;
    double outlined_density_ = 0;  // what the X shape was made for
    QSize outlined_size_;
    // The measured device size, and the X window and window size it was measured for.
    mutable std::optional<QSize> measured_;
    mutable std::pair<WId, QSize> measured_for_;
};

}  // namespace rc::platform::qt
