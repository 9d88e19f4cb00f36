#include "platform/qt/platform_choice.h"

namespace rc::platform::qt {

std::string qt_platform_for(const SessionEnvironment& session) {
    if (!session.qt_qpa_platform.empty() || session.display.empty()) return {};
    const bool wayland = !session.wayland_display.empty() || session.xdg_session_type == "wayland";
    return wayland ? "xcb;wayland" : std::string();
}

}  // namespace rc::platform::qt
