/*
 * Chooses from the session's environment values and the command line which Qt platform to ask for,
 * and whether the clock's windows become overlays. A -platform argument takes precedence over
 * QT_QPA_PLATFORM, and a named platform is never replaced.
 */
#include "platform/qt/platform_choice.h"

#include <cstring>

namespace rc::platform::qt {

namespace {

const std::string& named_platform(const SessionEnvironment& session) {
    return session.platform_argument.empty() ? session.qt_qpa_platform : session.platform_argument;
}

bool wayland_session(const SessionEnvironment& session) {
    return !session.wayland_display.empty() || session.xdg_session_type == "wayland";
}

}  // namespace

std::string platform_argument(int argc, const char* const* argv) {
    // Only the form with a separate value counts, and the last argument is never taken as the
    // option.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return argv[i + 1];
    return {};
}

bool overlays_possible(const SessionEnvironment& session) {
    const std::string& named = named_platform(session);
    // A prefix test, so any name that starts with wayland counts.
    return wayland_session(session) && (named.empty() || named.rfind("wayland", 0) == 0);
}

PlatformChoice choose_platform(const SessionEnvironment& session, bool layer_shell) {
    const bool overlays = layer_shell && overlays_possible(session);
    // Overlays may still be taken, but Qt's platform is left as named.
    if (!named_platform(session).empty()) return {{}, overlays};
    // Qt's own windows beside the overlays go through XWayland where Qt's Wayland plug-in is missing.
    if (overlays) return {session.display.empty() ? "wayland" : "wayland;xcb", true};
    // X11 first where it is present, so that the clock can place itself and stay above others.
    if (wayland_session(session) && !session.display.empty()) return {"xcb;wayland", false};
    return {};
}

}  // namespace rc::platform::qt
