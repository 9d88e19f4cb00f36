#pragma once
// The union of rectangles as y-x banded rectangles: each pixel in exactly one of them, sorted by
// top then left, the rectangles of a band sharing their top and bottom, identical bands that touch
// merged. It is what a window system's update region wants, built in one pass instead of one union
// per rectangle (a hand that turns invalidates dozens of small boxes along it).
#include <vector>

#include "platform/region.h"

namespace rc::platform {

std::vector<PixelRect> banded_union(const std::vector<PixelRect>& rects);

}  // namespace rc::platform
