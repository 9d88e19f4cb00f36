#pragma once
// An icon handle made from one of the program's pictures, at the size the shell wants.
#include <windows.h>

#include "platform/picture.h"

namespace rc::platform::win32 {

// A new icon of width x height pixels (the picture scaled to fit), or nullptr. DestroyIcon it.
HICON icon_from_picture(const Picture& picture, int width, int height);

}  // namespace rc::platform::win32
