// The window system the clock asks Qt for: X11 beside Wayland, anything the user named as named.
#include <gtest/gtest.h>

#include "platform/qt/platform_choice.h"

namespace rc::platform::qt {
namespace {

TEST(PlatformChoice, TakesX11BesideWaylandAndLeavesEveryOtherChoiceToQtOrTheUser) {
    struct Case {
        SessionEnvironment session;
        const char* expected;
    };
    const Case cases[] = {
        // A Wayland session with XWayland, told by either variable: X11 first, Wayland if X fails.
        {{"", ":0", "wayland-1", ""}, "xcb;wayland"},
        {{"", ":0", "", "wayland"}, "xcb;wayland"},
        // The user's own choice wins, even a bare Wayland beside a working X server.
        {{"wayland", ":0", "wayland-1", "wayland"}, ""},
        {{"xcb", ":0", "wayland-1", ""}, ""},
        // Wayland without an X server: nothing to take instead.
        {{"", "", "wayland-1", "wayland"}, ""},
        // X11 alone: Qt's choice already is X11.
        {{"", ":0", "", "x11"}, ""},
        {{"", ":0", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qt_platform_for(c.session), c.expected)
            << "QT_QPA_PLATFORM=" << c.session.qt_qpa_platform << " DISPLAY=" << c.session.display
            << " WAYLAND_DISPLAY=" << c.session.wayland_display << " XDG_SESSION_TYPE=" << c.session.xdg_session_type;
    }
}

}  // namespace
}  // namespace rc::platform::qt
