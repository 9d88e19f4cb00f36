#pragma once
// Which of Qt's window systems the clock asks for.
//
// On a Wayland desktop that also runs an X server (XWayland), X11 is taken: only there can the clock
// put its windows where it wants them, move them as it is dragged and keep them above the others;
// Wayland leaves all three to the compositor. Qt falls back to Wayland if the X server cannot be
// reached after all. A platform the user named in QT_QPA_PLATFORM is left alone, and so is a
// desktop that is only X11 or only Wayland, where Qt's own choice is the only one.
#include <string>

namespace rc::platform::qt {

struct SessionEnvironment {
    std::string qt_qpa_platform;    // QT_QPA_PLATFORM
    std::string display;            // DISPLAY
    std::string wayland_display;    // WAYLAND_DISPLAY
    std::string xdg_session_type;   // XDG_SESSION_TYPE
};

// The value for QT_QPA_PLATFORM, or empty to leave Qt's choice as it is.
std::string qt_platform_for(const SessionEnvironment& session);

}  // namespace rc::platform::qt
