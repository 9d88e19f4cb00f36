#pragma once
// The window manager's state of the program's windows on X11 (_NET_WM_STATE), which Qt either has
// no call for or handles in a way that does not fit the clock:
// - out of task bars and pagers (SKIP_TASKBAR, SKIP_PAGER): a tool window is usually left out
//   already, being transient for the program's leader window, but not every task bar reads it so;
// - into and out of the layer above the others (ABOVE): Qt's WindowStaysOnTopHint would do, but
//   Qt re-creates the X window at the next show after the hint changes, and the new window loses
//   the states set here and the window's role;
// - shown, and put on top of its layer, without asking for the user's attention. A window manager
//   with focus-stealing prevention refuses what looks like a program pushing itself in front of
//   the window the user works in, and flags the refused window as demanding attention (GNOME
//   then shows a "… is ready" notification): a bare raise (a configure request) is refused so,
//   and so is a window shown with the "do not put me in front" user time that Qt gives a window
//   shown without activation. The clock never takes the focus, so it says so, is stamped with the
//   time it is shown, and asks for its place in the stack the way a pager does.
#include <cstdint>

class QWidget;

namespace rc::platform {

class X11WindowState {
public:
    // Whether the program runs on X11; where it does not, the callers use Qt's own flags.
    bool available();
    // Shows a hidden window, in the layer above the others or not. The window manager drops a
    // window's states when it is hidden, and reads them again when it is shown.
    void show(QWidget& widget, bool above);
    // A shown window into or out of the layer above the others.
    void set_above(QWidget& widget, bool above);
    // A shown window to the top of its layer.
    void raise(QWidget& widget);

private:
    bool ready_ = false;
    bool available_ = false;
    std::uint32_t root_ = 0;
    std::uint32_t state_ = 0, skip_taskbar_ = 0, skip_pager_ = 0, above_ = 0;  // atoms
    std::uint32_t supported_ = 0, restack_ = 0, user_time_ = 0, user_time_window_ = 0, protocols_ = 0, take_focus_ = 0;
};

}  // namespace rc::platform
