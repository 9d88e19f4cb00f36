#pragma once
// Moving a window into and out of the topmost layer, without moving or resizing it.
#include "platform/native.h"

namespace rc {

void SetOnTop(platform::Native& native, platform::NativeWindow window);
void SetNotOnTop(platform::Native& native, platform::NativeWindow window);

}  // namespace rc
