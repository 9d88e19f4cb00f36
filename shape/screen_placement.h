#pragma once
// Where the clock and its hover bar may stand: wholly on the screens, in screen pixels. Plain
// arithmetic, so that every desktop keeps the windows within reach by the same rule.
#include <vector>

#include "platform/region.h"

namespace rc::shape {

// Whether every pixel of `rect` lies on one of the screens (side by side screens count as one).
bool on_screens(const platform::PixelRect& rect, const std::vector<platform::PixelRect>& screens);

// `window` where it stands when it is wholly on the screens; otherwise moved, its size kept, the
// least distance that puts it wholly on the screen it has most of (or, when it is on none, the
// nearest), or against that screen's left and top edges when it is larger than the screen.
platform::PixelRect keep_on_screens(const platform::PixelRect& window, const std::vector<platform::PixelRect>& screens);

// The hover bar beside the face: `wanted` (just right of the face, a bar's height below its top),
// first shifted up or down into the face's screen where it would reach over its top or bottom edge;
// then just left of the face where the right has no room on the screens.
platform::PixelRect bar_beside_face(const platform::PixelRect& face, const platform::PixelRect& wanted,
                                    const std::vector<platform::PixelRect>& screens);

}  // namespace rc::shape
