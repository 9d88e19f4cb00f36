#include "platform/qt/native_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <optional>

#include "platform/qt/qt_canvas.h"
#include "platform/rect_union.h"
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
    } else {
        // Qt draws the window. A Wayland compositor takes the mask for where input goes, not for
        // what shows: with an alpha channel the pixels outside the outline, never painted, show the
        // desktop instead of a square round the face.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setWindowTitle(QStringLiteral("RoundClock"));
    // The program's name for the window, for whoever looks at the desktop from outside (the
    // end-to-end tests find the windows by it).
    setWindowRole(QString::fromStdString(name));
}

NativeWidget::~NativeWidget() = default;

QPaintEngine* NativeWidget::paintEngine() const { return surface_ ? nullptr : QWidget::paintEngine(); }

void NativeWidget::invalidate(const std::vector<PixelRect>& rects) {
    if (surface_) {
        pending_.insert(pending_.end(), rects.begin(), rects.end());
        return;
    }
    // One region made in one pass: adding the boxes along a turning hand one by one costs a
    // region union each.
    const std::vector<PixelRect> bands = banded_union(rects);
    if (bands.empty()) return;
    std::vector<QRect> qt_rects;
    qt_rects.reserve(bands.size());
    for (const PixelRect& r : bands) qt_rects.emplace_back(r.left, r.top, r.width(), r.height());
    QRegion region;
    region.setRects(qt_rects.data(), int(qt_rects.size()));
    update(region);
}

void NativeWidget::draw_pending() {
    if (!pending_.empty()) paint_direct({});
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
        std::vector<PixelRect> exposed;
        for (const QRect& r : event->region()) exposed.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        paint_direct(std::move(exposed));
        return;
    }
    if (!on_paint) return;
    QPainter painter(this);
    // Only an X server cuts what shows to the mask; elsewhere whatever is painted outside the
    // outline would show, so nothing is.
    const QRegion shown = mask().isEmpty() ? event->region() : event->region() & mask();
    painter.setClipRegion(shown);
    QtCanvas canvas(painter, shown);
    on_paint(canvas, canvas.dirty_bounds());
}

void NativeWidget::paint_direct(std::vector<PixelRect> rects) {
    rects.insert(rects.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // A hidden window is drawn whole when it is shown again.
    if (!on_paint || !isVisible() || rects.empty()) return;
    const bool resized = surface_->size() != size();
    QImage& image = surface_->image(size());
    if (image.isNull()) return;
    if (resized) rects = {{0, 0, width(), height()}};
    // Each pixel once, in rectangles that do not overlap.
    const std::vector<PixelRect> bands = banded_union(rects);
    if (bands.empty()) return;
    PixelRect bounds = bands.front();
    for (const PixelRect& band : bands) bounds = unite(bounds, band);
    {
        SurfaceCanvas canvas(image, bands);
        on_paint(canvas, bounds);
    }
    surface_->send(*this, bands);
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
