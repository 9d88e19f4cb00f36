#pragma once
// The window outline as Qt wants it: the shared pixel mask turned into a QRegion.
#include <QRegion>

#include "platform/region.h"

namespace rc::platform::qt {

// Runs of rows with the same spans become one band of rectangles.
QRegion region_from_mask(const PixelMask& mask);

}  // namespace rc::platform::qt
