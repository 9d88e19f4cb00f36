#pragma once
// The window manager's side of the program's windows on X11, where Qt's flags do not fit the clock.
// - Out of task bars and pagers, said outright: not every task bar leaves a tool window out.
// - The layer above set as a state, not with Qt's hint, which makes a new X window that loses the
//   states and the role set here.
// - Never flagged as demanding attention: a window manager that prevents focus stealing flags a
//   window that comes up over the focused one without the user's doing. The clock never takes the
//   focus, is stamped with the time it is shown, and asks for its place as a pager does.
// - The knob and the hover bar go without the window manager: GNOME's would put them beneath the
//   focused window and flag them. The program stacks them itself (companion_stack.h).
#include <cstdint>
#include <optional>

#include "platform/x11/companion_stack.h"

class QWidget;

namespace rc::platform::x11 {

class WindowState {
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
    // A shown window on another workspace to the one the user is on.
    void bring_here(QWidget& widget);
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
    std::uint32_t desktop_ = 0, current_desktop_ = 0, sync_request_ = 0, sync_counter_ = 0;
};

}  // namespace rc::platform::x11
