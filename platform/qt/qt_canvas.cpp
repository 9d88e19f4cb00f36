#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QStringList>
#include <cmath>



namespace rc::platform::qt {

namespace {

QColor colour(std::uint32_t argb) { return QColor::fromRgba(argb); }

QRect qrect(const PixelRect& r) { return {r.left, r.top, r.width(), r.height()}; }

}  // namespace

QImage image_view(const Picture& picture) {
    if (picture.empty()) return {};
    // An opaque picture is read as RGB32, which the raster engine blits as it is; ARGB32 would be
    // converted whole to premultiplied form first, on worker threads, at every paint.
    return QImage(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width, picture.height,
                  qsizetype(picture.width) * 4, picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

QIcon icon_of(const Picture& picture) {
    QIcon icon(QPixmap::fromImage(image_view(picture).copy()));
    if (picture.redraw) icon.addPixmap(QPixmap::fromImage(image_view(picture.redraw(2)).copy()));
    return icon;
}

QFont label_font(const Font& font) {
    QFont f;
    // fontconfig would answer any unknown family with some default face, which need not have
    // Cyrillic letters; Qt tries these families in turn and takes the first one installed.
    f.setFamilies({QString::fromStdString(font.face), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Noto Sans")});
    f.setStyleHint(QFont::SansSerif);
    // Points at 96 dpi whatever the screen says: the layouts count 15 twips to the pixel.
    f.setPixelSize(std::max(1, int(std::lround(font.points * 96.0 / 72.0))));
    f.setBold(font.bold);
    return f;
}

QtCanvas::QtCanvas(QPainter& painter, const QRegion& dirty) : painter_(painter), dirty_(dirty) {
    const QRect r = dirty.boundingRect();
    bounds_ = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

bool QtCanvas::outside(double left, double top, double right, double bottom) const {
    return right <= bounds_.left || left >= bounds_.right || bottom <= bounds_.top || top >= bounds_.bottom;
}

void QtCanvas::draw_picture(const Picture& picture, int x, int y) {
    if (picture.empty() || outside(x, y, x + picture.width, y + picture.height)) return;
    // Drawn straight from the picture's own pixels, so a tick reads only the pixels it repaints and
    // nothing converts or copies the whole picture. One dirty rectangle at a time: under a clip of
    // several rectangles Qt blends the picture span by span and hands a tall enough area to worker
    // threads, which then wake with the clock every few seconds; under a single rectangle it copies
    // the rows on this thread.
    const QRect placed(x, y, picture.width, picture.height);
    const QImage whole = image_view(picture);
    painter_.save();
    for (const QRect& area : dirty_) {
        const QRect part = area & placed;
        if (part.isEmpty()) continue;
        painter_.setClipRect(part);
        const QRect source = part.translated(-x, -y);
        // A view of just these pixels, without a copy.
        const QImage piece(whole.constScanLine(source.top()) + source.left() * 4, source.width(), source.height(),
                           whole.bytesPerLine(), whole.format());
        painter_.drawImage(part.topLeft(), piece);
    }
    painter_.restore();
}

double QtCanvas::scale() const { return painter_.device() ? painter_.device()->devicePixelRatioF() : 1.0; }

void QtCanvas::draw_device_picture(const Picture& picture, int x, int y) {
    if (picture.empty()) return;
    const double k = scale();
    if (outside(x, y, x + picture.width / k, y + picture.height / k)) return;
    // The painter takes window pixels and puts an image of the same density on device pixels one to one.
    QImage dense = image_view(picture);
    dense.setDevicePixelRatio(k);
    painter_.drawImage(QPointF(x, y), dense);
}

void QtCanvas::fill_rect(const PixelRect& rect, std::uint32_t argb) {
    if (!rect.empty() && !outside(rect.left, rect.top, rect.right, rect.bottom))
        painter_.fillRect(qrect(rect), colour(argb));
}

void QtCanvas::fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                            std::uint32_t border) {
    if (!(right > left) || !(bottom > top) || outside(left, top, right, bottom)) return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(fill ? QBrush(colour(fill)) : QBrush(Qt::NoBrush));
    if (border) {
        // A one-pixel outline inside the box, its centre on the outermost pixel centres, as the
        // Windows ellipse covers the pixels from left to right - 1.
        painter_.setPen(QPen(colour(border), 1.0));
        painter_.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    } else {
        painter_.setPen(Qt::NoPen);
        painter_.drawEllipse(QRectF(left, top, right - left, bottom - top));
    }
    painter_.restore();
}

void QtCanvas::draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) {
    width = std::max(width, 1);
    const double reach = width / 2.0 + 1;
    if (outside(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach, std::max(y1, y2) + reach))
        return;
    // A tick repaints a small area round the centre, where every hand passes: a solid hand is
    // stroked only along the part of it that comes near that area, not over its whole length. The
    // cut ends lie further from the area than a cap or a smoothed edge reaches, so the pixels inside
    // are those of the whole hand. A dotted hand keeps its whole length, which fixes where its dots fall.
    if (!dotted && !clip_to_dirty(x1, y1, x2, y2, reach + 1)) return;
    // Windows coordinates name pixels, Qt's name the corners between them. A line of odd width is
    // moved onto the pixel centres and one of even width is left on the corners, so that an upright
    // hand covers whole pixel columns and stays crisp instead of smearing over one more column.
    const double shift = width % 2 == 1 ? 0.5 : 0.0;
    QPen pen(colour(argb), width);
    pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(dotted ? Qt::FlatCap : Qt::RoundCap);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 + shift, y1 + shift), QPointF(x2 + shift, y2 + shift));
    painter_.restore();
}

bool QtCanvas::clip_to_dirty(double& x1, double& y1, double& x2, double& y2, double margin) const {
    // The segment's parameters t in [0, 1] that lie inside the dirty bounds widened by `margin`.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const auto keep = [&](double p, double q) {  // the half plane p * t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(-dx, x1 - (bounds_.left - margin)) || !keep(dx, bounds_.right + margin - x1) ||
        !keep(-dy, y1 - (bounds_.top - margin)) || !keep(dy, bounds_.bottom + margin - y1))
        return false;
    const double ax = x1, ay = y1;
    x1 = ax + dx * t0;
    y1 = ay + dy * t0;
    x2 = ax + dx * t1;
    y2 = ay + dy * t1;
    return true;
}

void QtCanvas::draw_text(const PixelRect& box, const std::string& utf8, const Font& font, std::uint32_t argb) {
    if (box.empty() || utf8.empty() || outside(box.left, box.top, box.right, box.bottom)) return;
    painter_.save();
    painter_.setClipRect(qrect(box), Qt::IntersectClip);
    const QFont face = label_font(font);
    const QString text = QString::fromStdString(utf8);
    painter_.setFont(face);
    painter_.setPen(colour(argb));
    // The stand-in face is wider than the one the layouts were drawn for: a caption that would not
    // fit its box on one line is drawn narrower (down to 70 %) rather than broken or cut.
    const int natural = QFontMetrics(face).horizontalAdvance(text);
    const double squeeze = natural > box.width() ? std::max(0.7, double(box.width()) / natural) : 1.0;
    painter_.translate(box.left, box.top);
    painter_.scale(squeeze, 1.0);
    // A label's caption starts at its top left corner and wraps at word breaks, as a label of
    // fixed size does on Windows; a narrowed one is meant to stand on one line.
    const int flags = Qt::AlignLeft | Qt::AlignTop | (squeeze < 1.0 ? Qt::TextSingleLine : Qt::TextWordWrap);
    painter_.drawText(QRectF(0, 0, box.width() / squeeze, box.height()), flags, text);
    painter_.restore();
}

}  // namespace rc::platform::qt
