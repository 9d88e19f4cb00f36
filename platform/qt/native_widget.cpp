#include "platform/qt/native_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/surface_canvas.h"
#include "platform/qt/x11_surface.h"

namespace rc::platform {

namespace {

std::optional<Button> button_of(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return Button::Left;
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

NativeWidget::NativeWidget(const std::string& name) {
    // A tool window has no task-bar entry. The clock takes no keyboard input, so it never takes the
    // focus either: showing it (at every chime, at the alarm, at each hover of the bar) must not
    // pull the user away from what they are typing in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every paint covers its whole dirty rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    if (X11Surface::supported()) {
        // The program draws the window itself (see x11_surface.h); Qt keeps no image of it.
        surface_ = std::make_unique<X11Surface>();
        setAttribute(Qt::WA_PaintOnScreen);
    }
    setWindowTitle(QStringLiteral("RoundClock"));
    // The program's name for the window, for whoever looks at the desktop from outside (the
    // end-to-end tests find the windows by it).
    setWindowRole(QString::fromStdString(name));
}

NativeWidget::~NativeWidget() = default;

QPaintEngine* NativeWidget::paintEngine() const { return surface_ ? nullptr : QWidget::paintEngine(); }

void NativeWidget::invalidate(const QRegion& region) {
    if (surface_) pending_ += region;
    else update(region);
}

void NativeWidget::draw_pending() {
    if (!pending_.isEmpty()) paint_direct({});
}

void NativeWidget::draw_pending_later() {
    if (!surface_ || posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            posted_ = false;
            draw_pending();
        },
        Qt::QueuedConnection);
}

void NativeWidget::paintEvent(QPaintEvent* event) {
    if (surface_) {
        paint_direct(event->region());
        return;
    }
    if (!on_paint) return;
    QPainter painter(this);
    QtCanvas canvas(painter, event->region());
    on_paint(canvas, canvas.dirty_bounds());
}

void NativeWidget::paint_direct(QRegion region) {
    region += pending_;
    pending_ = QRegion();
    // A hidden window is drawn whole when it is shown again.
    if (!on_paint || !isVisible() || region.isEmpty()) return;
    const bool resized = surface_->size() != size();
    QImage& image = surface_->image(size());
    if (image.isNull()) return;
    if (resized) region = rect();
    {
        // Drawn within one rectangle, the region's bounds: the pixels between the region's pieces
        // come out as they were, and a clip of many rectangles would cost every stroke and every
        // copy a walk through it. Only the region itself is sent.
        const QRect r = region.boundingRect();
        const PixelRect bounds{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        SurfaceCanvas canvas(image, bounds);
        on_paint(canvas, bounds);
    }
    surface_->send(*this, region);
}

void NativeWidget::pointer(PointerEvent::Kind kind, const QMouseEvent& event) {
    const std::optional<Button> button = kind == PointerEvent::Kind::Move ? Button::Left : button_of(event.button());
    if (!button || !on_pointer) return;
    const QPoint at = event.position().toPoint();
    on_pointer({kind, *button, at.x(), at.y()});
}

// A double click arrives as Windows sends it: press, release, double click, release.
void NativeWidget::mousePressEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Down, *event); }

void NativeWidget::mouseReleaseEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Up, *event); }

void NativeWidget::mouseDoubleClickEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::DoubleClick, *event); }

void NativeWidget::mouseMoveEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Move, *event); }

}  // namespace rc::platform
