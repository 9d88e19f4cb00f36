#include "clock/topmost.h"

namespace rc {

void SetOnTop(platform::Native& native, platform::NativeWindow window) {
    if (window) native.set_topmost(window, true);
}

void SetNotOnTop(platform::Native& native, platform::NativeWindow window) {
    if (window) native.set_topmost(window, false);
}

}  // namespace rc
