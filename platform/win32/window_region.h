#pragma once
// Turns the region builder's pieces into a GDI region, combining them the way the builder did so
// that the window's outline matches the pixel mask every other backend uses.
#include <windows.h>

#include "platform/region.h"

namespace rc::platform::win32 {

// A new region owned by the caller (SetWindowRgn takes it over), in device pixels: each piece is
// made at `scale` from its window-pixel coordinates, so a disc stays a smooth disc at any density
// and matches the face drawn at that density.
HRGN build_region(const WindowRegion& region, double scale);

}  // namespace rc::platform::win32
