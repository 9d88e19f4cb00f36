#include "platform/qt/mask_region.h"

#include <QList>
#include <QRect>

namespace rc::platform::qt {

QRegion region_from_mask(const PixelMask& mask) {
    // Built band by band in the order QRegion keeps its rectangles (top to bottom, left to right,
    // bands of equal height), so setRects takes them as they are instead of uniting them one by one.
    QList<QRect> rects;
    int y = 0;
    while (y < mask.height()) {
        const auto& spans = mask.row(y);
        int end = y + 1;
        while (end < mask.height() && mask.row(end) == spans) ++end;
        for (const PixelMask::Span& s : spans) rects.append(QRect(s.x0, y, s.x1 - s.x0, end - y));
        y = end;
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

}  // namespace rc::platform::qt
