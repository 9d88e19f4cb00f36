#pragma once
// One native window of the program: a frameless top-level QWidget that passes its paints and its
// pointer input on through two callbacks and knows nothing else of the program.
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/native.h"

class QPainter;

namespace rc::platform {

class X11Surface;

class NativeWidget final : public QWidget {
public:
    explicit NativeWidget(const std::string& name);
    ~NativeWidget() override;

    // The region is to be drawn anew, once the handler that changed it has returned.
    void invalidate(const QRegion& region);

    // Window pixels; a paint gets the region being repainted, which the painter is clipped to.
    // Cleared when the window is destroyed, so that nothing reaches the program from a widget that
    // only waits to be deleted.
    std::function<void(const PointerEvent&)> on_pointer;
    std::function<void(QPainter&, const QRegion&)> on_paint;

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pointer(PointerEvent::Kind kind, const QMouseEvent& event);
    // Draws the region into the surface's image and sends it to the window.
    void paint_direct(QRegion region);

    std::unique_ptr<X11Surface> surface_;  // on X11; elsewhere Qt paints the widget
    QRegion pending_;                      // invalidated, not yet drawn
};

}  // namespace rc::platform
