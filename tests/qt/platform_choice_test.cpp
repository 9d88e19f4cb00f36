// The window system the clock asks Qt for, and whether its windows are overlays: overlays where the
// compositor offers the layer shell, X11 beside a Wayland without it, anything the user named as named.
#include <gtest/gtest.h>

#include "platform/qt/platform_choice.h"

namespace rc::platform::qt {
namespace {

TEST(PlatformChoice, OverlaysWhereOfferedElseX11BesideWaylandAndTheUsersChoiceAsNamed) {
    struct Case {
        SessionEnvironment session;
        bool layer_shell;
        const char* platform;
        bool overlays;
    };
    const Case cases[] = {
        // A Wayland session whose compositor offers the layer shell, told by either variable; Qt's
        // own windows on X11 if its Wayland plug-in fails.
        {{"", ":0", "wayland-1", "", ""}, true, "wayland;xcb", true},
        {{"", "", "", "wayland", ""}, true, "wayland", true},
        // Without it, XWayland where there is an X server, X11 first and Wayland if X fails.
        {{"", ":0", "wayland-1", "", ""}, false, "xcb;wayland", false},
        {{"", ":0", "", "wayland", ""}, false, "xcb;wayland", false},
        {{"", "", "wayland-1", "wayland", ""}, false, "", false},
        // The user's own choice wins: X11 even beside the layer shell, Wayland with overlays where
        // offered, a bare Wayland beside a working X server without them.
        {{"xcb", ":0", "wayland-1", "", ""}, true, "", false},
        {{"", ":0", "wayland-1", "", "xcb"}, true, "", false},
        {{"wayland", ":0", "wayland-1", "wayland", ""}, true, "", true},
        {{"xcb", ":0", "wayland-1", "", "wayland"}, true, "", true},
        {{"wayland", ":0", "wayland-1", "wayland", ""}, false, "", false},
        {{"offscreen", "", "wayland-1", "", ""}, true, "", false},
        // X11 alone: Qt's choice already is X11, and there is no compositor to ask.
        {{"", ":0", "", "x11", ""}, false, "", false},
        {{"", ":0", "", "", ""}, true, "", false},
    };
    for (const Case& c : cases) {
        const PlatformChoice choice = choose_platform(c.session, c.layer_shell);
        const std::string where = "QT_QPA_PLATFORM=" + c.session.qt_qpa_platform + " DISPLAY=" + c.session.display +
                                  " WAYLAND_DISPLAY=" + c.session.wayland_display +
                                  " XDG_SESSION_TYPE=" + c.session.xdg_session_type +
                                  " -platform " + c.session.platform_argument +
                                  (c.layer_shell ? " with" : " without") + " the layer shell";
        EXPECT_EQ(choice.qt_platform, c.platform) << where;
        EXPECT_EQ(choice.overlays, c.overlays) << where;
    }
}

TEST(PlatformChoice, ReadsQtsPlatformOptionInEitherSpelling) {
    const char* single[] = {"roundclock", "-platform", "xcb"};
    const char* doubled[] = {"roundclock", "--platform", "wayland", "-x"};
    const char* last_without_value[] = {"roundclock", "-platform"};
    EXPECT_EQ(platform_argument(3, single), "xcb");
    EXPECT_EQ(platform_argument(4, doubled), "wayland");
    EXPECT_EQ(platform_argument(2, last_without_value), "");
}

}  // namespace
}  // namespace rc::platform::qt
