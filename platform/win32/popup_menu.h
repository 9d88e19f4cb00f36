#pragma once
// The modal popup menu of the notification icon.
#include <windows.h>

#include <optional>

#include "platform/native.h"

namespace rc::platform::win32 {

// Shows root's children at a screen point; the chosen leaf's id, or nothing.
std::optional<int> track_popup_menu(HWND owner, const MenuEntry& root, PixelPoint at);

}  // namespace rc::platform::win32
