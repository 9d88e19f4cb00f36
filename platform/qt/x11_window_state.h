#pragma once
// The window manager's state of the program's windows on X11 (_NET_WM_STATE), which Qt either has
// no call for or handles in a way that does not fit the clock:
// - out of task bars and pagers (SKIP_TASKBAR, SKIP_PAGER): a tool window is usually left out
//   already, being transient for the program's leader window, but not every task bar reads it so;
// - into and out of the layer above the others (ABOVE): Qt's WindowStaysOnTopHint would do, but
//   Qt re-creates the X window at the next show after the hint changes, and the new window loses
//   the states set here and the window's role.
#include <cstdint>

class QWidget;

namespace rc::platform {

class X11WindowState {
public:
    // Whether the program runs on X11; where it does not, the callers use Qt's own flags.
    bool available();
    // Before a hidden window is shown: the window manager drops a window's states when it is
    // hidden, and reads them again when it is shown.
    void prepare_show(QWidget& widget, bool above);
    // A shown window into or out of the layer above the others.
    void set_above(QWidget& widget, bool above);

private:
    bool ready_ = false;
    bool available_ = false;
    std::uint32_t root_ = 0;
    std::uint32_t state_ = 0, skip_taskbar_ = 0, skip_pager_ = 0, above_ = 0;  // atoms
};

}  // namespace rc::platform
