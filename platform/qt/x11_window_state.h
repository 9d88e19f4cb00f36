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
//   time it is shown, and asks for its place in the stack the way a pager does;
// - the small windows that belong with the clock (the knob on its face, the button bar at its
//   edge) are not given to the window manager at all. Shown over the clock, which is in the layer
//   above, GNOME's would count them as covered, put them beneath the focused window and flag them
//   as demanding attention, whatever they say of themselves. They come and go with the pointer on
//   the clock, as a menu or a tip does, and are stacked by the program itself, right above the
//   clock (companion_stack.h).
#include <cstdint>
#include <optional>

#include "platform/qt/companion_stack.h"

class QWidget;

namespace rc::platform::qt {

class X11WindowState {
public:
    // Whether the program runs on X11; where it does not, the callers use Qt's own flags.
    bool available();
    // Before a window is first shown: it belongs with OWNER, a window already on the screen.
    void make_companion(QWidget& widget, QWidget& owner);
    // Shows a hidden window, in the layer above the others or not. The window manager drops a
    // window's states when it is hidden, and reads them again when it is shown.
    void show(QWidget& widget, bool above);
    void hide(QWidget& widget);
    // A window of another kind (a note) that Qt has just shown at the user's doing.
    void shown_by_user(QWidget& widget);
    // A shown window into or out of the layer above the others (a companion has no layer).
    void set_above(QWidget& widget, bool above);
    // A shown window to the top of its layer; a companion stays right above its owner.
    void raise(QWidget& widget);

private:
    void stamp(QWidget& widget, std::optional<std::uint32_t> now);

    bool ready_ = false;
    bool available_ = false;
    std::uint32_t root_ = 0;
    std::uint32_t state_ = 0, skip_taskbar_ = 0, skip_pager_ = 0, above_ = 0;  // atoms
    CompanionStack companions_;
    std::uint32_t supported_ = 0, restack_ = 0, user_time_ = 0, user_time_window_ = 0, protocols_ = 0, take_focus_ = 0;
};

}  // namespace rc::platform::qt
