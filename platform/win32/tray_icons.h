#pragma once
// The program's notification-area icons. Each icon's record is kept while it is shown: its icon
// handle must outlive it, and a restarted task bar has to be given every icon again.
#include <windows.h>

#include <shellapi.h>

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

    // The icon's picture is made `icon_size` device pixels square, the notification area's size.
    bool add(const TrayIcon& icon, int icon_size);
    void remove(HWND window, std::uintptr_t id);
    // Removes every icon still shown, so none is left behind in the notification area.
    void remove_all();
    // After the task bar was restarted (its "TaskbarCreated" broadcast).
    void add_again();
    // The shell hands an icon's identifier back truncated to 32 bits; this is the full one the
    // program gave (the instance handle of a 64-bit program need not fit in 32 bits).
    std::uintptr_t full_id(HWND window, std::uintptr_t notified) const;

private:
    std::map<std::pair<HWND, std::uintptr_t>, NOTIFYICONDATAW> icons_;
};

// The caption animation between `window` and the task bar's notification area; nothing happens
// when there is no task bar.
void animate_caption(HWND window, bool into_tray);

}  // namespace rc::platform::win32
