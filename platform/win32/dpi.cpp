#include "platform/win32/dpi.h"

namespace rc::platform::win32 {

namespace {

// A user32 function that older Windows lacks, or nullptr.
template <class Function>
Function user32_function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

void ask_for_dpi_awareness() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (auto set = user32_function<SetContext>("SetProcessDpiAwarenessContext"))
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT system_dpi() {
    using GetSystemDpi = UINT(WINAPI*)();
    if (auto get = user32_function<GetSystemDpi>("GetDpiForSystem")) {
        if (const UINT dpi = get()) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : kStandardDpi;
}

UINT window_dpi(HWND window) {
    using GetWindowDpi = UINT(WINAPI*)(HWND);
    if (auto get = user32_function<GetWindowDpi>("GetDpiForWindow")) {
        if (const UINT dpi = window ? get(window) : 0) return dpi;
    }
    return system_dpi();
}

int small_icon_size(UINT dpi) {
    using GetMetricForDpi = int(WINAPI*)(int, UINT);
    if (auto get = user32_function<GetMetricForDpi>("GetSystemMetricsForDpi")) {
        if (const int size = get(SM_CXSMICON, dpi); size > 0) return size;
    }
    // Without the per-density call the metric follows the system density already, or the program
    // is not aware and the system scales the icon itself.
    return GetSystemMetrics(SM_CXSMICON);
}

}  // namespace rc::platform::win32
