#pragma once
// Keeps the program's windows out of task bars and pagers on X11. A tool window usually stays out
// of them already (it is transient for the program's leader window), but not every task bar
// reads it so; _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER say it outright.
#include <cstdint>

class QWidget;

namespace rc::platform {

class X11Taskbar {
public:
    // Call while the window is hidden, before each show: the window manager drops the window's
    // state when it is hidden, and Qt adds its own states to what it finds at the show.
    void keep_off(QWidget& widget);

private:
    bool ready_ = false;
    bool available_ = false;
    std::uint32_t state_ = 0, skip_taskbar_ = 0, skip_pager_ = 0;  // atoms
};

}  // namespace rc::platform
