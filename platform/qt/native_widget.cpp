#include "platform/qt/native_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <optional>

#include "platform/qt/mask_region.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/surface_canvas.h"
#include "platform/rect_union.h"
#include "platform/x11/surface.h"

namespace rc::platform::qt {

namespace {

std::optional<Button> button_of(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return Button::Left;
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    default: return std::nullopt;
    }
}

// The device pixels a rectangle of window pixels touches.
PixelRect to_device(const PixelRect& r, double k) {
    return {int(std::floor(r.left * k)), int(std::floor(r.top * k)), int(std::ceil(r.right * k)),
            int(std::ceil(r.bottom * k))};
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
    if (x11::Surface::supported()) {
        // The program draws the window itself (see platform/x11/surface.h); Qt keeps no image of it.
        surface_ = std::make_unique<x11::Surface>();
        setAttribute(Qt::WA_PaintOnScreen);
    }
    // An alpha channel, so that the pixels outside the outline show the desktop where nothing else
    // cuts the window to it: an X compositor that draws windows without their shape (this program's
    // own surface sends those pixels transparent), and Wayland, whose compositors take the mask for
    // where input goes, not for what shows (Qt's painter leaves them unpainted).
    setAttribute(Qt::WA_TranslucentBackground);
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

bool NativeWidget::set_outline(const WindowRegion& region) {
    if (!surface_) {
        QRegion mask = region_from_mask(region.mask);
        // Qt reads an empty mask as no mask at all, the whole window; a window cut to nothing gets a
        // pixel beyond its corner instead.
        if (mask.isEmpty()) mask = QRegion(-2, -2, 1, 1);
        setMask(mask);
        return true;
    }
    outline_ = region;
    outlined_density_ = 0;
    return apply_outline();
}

QSize NativeWidget::device_size() const {
    const double k = devicePixelRatioF();
    if (k == 1.0) return size();
    if (surface_ && testAttribute(Qt::WA_WState_Created)) {
        const std::pair<WId, QSize> key{internalWinId(), size()};
        if (key != measured_for_) {
            measured_for_ = key;
            measured_ = surface_->window_size(std::uint32_t(key.first));
        }
        if (measured_ && !measured_->isEmpty()) return *measured_;
    }
    const auto scaled = [k](int v) { return int(std::nearbyint(v * k)); };
    return {scaled(width()), scaled(height())};
}

bool NativeWidget::apply_outline() {
    if (!outline_) return true;
    const double k = devicePixelRatioF();
    const QSize size = device_size();
    if (k == outlined_density_ && size == outlined_size_) return true;
    outlined_density_ = k;
    outlined_size_ = size;
    return surface_->set_outline(*this, device_mask(*outline_, k, size.width(), size.height()));
}

void NativeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window cut to an outline is cut again at its new size.
    if (surface_ && outline_ && device_size() != outlined_size_) apply_outline();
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
    const double k = devicePixelRatioF();
    const QSize device = device_size();
    const bool resized = surface_->size() != device;
    QImage& image = surface_->image(device);
    if (image.isNull()) return;
    if (resized) {
        apply_outline();
        rects = {{0, 0, width(), height()}};
    }
    PixelRect bounds = rects.front();
    for (const PixelRect& r : rects) bounds = unite(bounds, r);
    if (k != 1.0)
        for (PixelRect& r : rects) r = to_device(r, k);
    // Each pixel once, in rectangles that do not overlap.
    const std::vector<PixelRect> bands = banded_union(rects);
    if (bands.empty()) return;
    {
        SurfaceCanvas canvas(image, bands, k);
        on_paint(canvas, bounds);
    }
    surface_->send(*this, bands);
}

void NativeWidget::pointer(PointerEvent::Kind kind, const QMouseEvent& event) {
    const std::optional<Button> button = kind == PointerEvent::Kind::Move ? Button::Left : button_of(event.button());
    if (!button || !on_pointer) return;
    // The window pixel under the pointer: at 150 % a device pixel lies two thirds into one.
    const QPointF at = event.position();
    on_pointer({kind, *button, int(std::floor(at.x())), int(std::floor(at.y()))});
}

// A double click arrives as Windows sends it: press, release, double click, release.
void NativeWidget::mousePressEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Down, *event); }

void NativeWidget::mouseReleaseEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Up, *event); }

void NativeWidget::mouseDoubleClickEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::DoubleClick, *event); }

void NativeWidget::mouseMoveEvent(QMouseEvent* event) { pointer(PointerEvent::Kind::Move, *event); }

}  // namespace rc::platform::qt
