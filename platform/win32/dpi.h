#pragma once
// The screen's density. The program is per-monitor DPI aware (its manifest asks for it): Windows
// then neither stretches its windows nor blurs them, and the backend draws them at the density it
// reports. The calls are looked up at run time, so the program still starts on Windows 7, which
// has only the system-wide density.
#include <windows.h>

namespace rc::platform::win32 {

constexpr UINT kStandardDpi = 96;

// Asks for per-monitor awareness where the manifest has not already given it. Failing is normal:
// Windows refuses once the manifest has set it, and Wine has no such setting; the densities read
// below are right either way.
void ask_for_dpi_awareness();
// The density the primary screen had when the user logged on.
UINT system_dpi();
// The density of the monitor the window is on.
UINT window_dpi(HWND window);
// The size of a small icon (the notification area's) at a density.
int small_icon_size(UINT dpi);

}  // namespace rc::platform::win32
