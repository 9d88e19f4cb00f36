#pragma once
// One native window of the program: a frameless top-level QWidget that passes its paints and its
// pointer input on through two callbacks and knows nothing else of the program.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/native.h"

namespace rc::platform {

class X11Surface;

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

private:
    void pointer(PointerEvent::Kind kind, const QMouseEvent& event);
    // Draws these rectangles and the pending ones into the surface's image and sends them to the window.
    void paint_direct(std::vector<PixelRect> rects);

    std::unique_ptr<X11Surface> surface_;  // on X11; elsewhere Qt paints the widget
    std::vector<PixelRect> pending_;       // invalidated, not yet drawn; they may overlap
    bool posted_ = false;                  // a draw_pending() call is queued
};

}  // namespace rc::platform
