#pragma once
// The program's notification-area icons. The icon handles are kept until their icon is removed,
// so the shell never refers to a destroyed icon.
#include <windows.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/native.h"

namespace rc::platform::win32 {

class TrayIcons {
public:
    TrayIcons() = default;
    ~TrayIcons();
    TrayIcons(const TrayIcons&) = delete;
    TrayIcons& operator=(const TrayIcons&) = delete;

    bool add(const TrayIcon& icon);
    void remove(HWND window, std::uintptr_t id);
    // Removes every icon still shown, so none is left behind in the notification area.
    void remove_all();
    // The shell hands an icon's identifier back truncated to 32 bits; this is the full one the
    // program gave (an instance handle of a 64-bit program may not fit in 32 bits).
    std::uintptr_t full_id(HWND window, std::uintptr_t notified) const;

private:
    std::map<std::pair<HWND, std::uintptr_t>, HICON> icons_;
};

// The caption animation between `window` and the task bar's notification area; nothing happens
// when there is no task bar.
void animate_caption(HWND window, bool into_tray);

}  // namespace rc::platform::win32
