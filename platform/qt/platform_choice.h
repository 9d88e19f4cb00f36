#pragma once
// Which of Qt's window systems the clock asks for, and whether its own windows are overlays.
//
// On a Wayland desktop whose compositor offers the layer shell, the clock's windows are overlays
// (platform/wayland/): above every window, where the program puts them, and moved as dragged; Qt
// runs on Wayland beside them for its dialogs and the icon's menu (on X11 where its Wayland plug-in
// is missing). Elsewhere on a Wayland desktop
// that also runs an X server (XWayland), X11 is taken: only there can the clock place itself, move
// as it is dragged and stay above the others; Wayland without the layer shell leaves all three to
// the compositor. Qt falls back to Wayland if the X server cannot be reached after all. A platform
// the user named (QT_QPA_PLATFORM, or Qt's own -platform option) is left alone, and overlays are
// taken under it only when it is Wayland. A desktop that is only X11 is left to Qt's own choice.
#include <string>

namespace rc::platform::qt {

struct SessionEnvironment {
    std::string qt_qpa_platform;    // QT_QPA_PLATFORM
    std::string display;            // DISPLAY
    std::string wayland_display;    // WAYLAND_DISPLAY
    std::string xdg_session_type;   // XDG_SESSION_TYPE
    std::string platform_argument;  // the value of -platform on the command line
};

// The value of Qt's -platform (or --platform) option among the program's arguments; empty without.
std::string platform_argument(int argc, const char* const* argv);

// Whether overlays may be taken, so that the compositor is worth asking whether it offers them.
bool overlays_possible(const SessionEnvironment& session);

struct PlatformChoice {
    std::string qt_platform;  // the value for QT_QPA_PLATFORM, or empty to leave Qt's choice as it is
    bool overlays = false;    // the clock's windows as layer-shell overlays
};

// layer_shell: the compositor was asked and offers the layer shell.
PlatformChoice choose_platform(const SessionEnvironment& session, bool layer_shell);

}  // namespace rc::platform::qt
