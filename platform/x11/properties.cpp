/*
 * Reads X11 state on Qt's own connection, each call waiting for the server's reply and freeing it.
 * on_current_desktop builds on property_values, reading the window's and the root's workspace
 * numbers.
 */
#include "platform/x11/properties.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace rc::platform::x11 {

xcb_connection_t* x11_connection() {
    // Null before the application exists, or where Qt runs on another platform.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t intern_atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    // A failed request yields XCB_ATOM_NONE, which is 0, so callers can test atoms as booleans.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<std::uint32_t> property_values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                           xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: two atoms give 8 bytes, so 2 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool on_current_desktop(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t desktop,
                        xcb_atom_t current) {
    constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;
    const std::vector<std::uint32_t> on = property_values(c, window, desktop, XCB_ATOM_CARDINAL);
    const std::vector<std::uint32_t> front = property_values(c, root, current, XCB_ATOM_CARDINAL);
    // Only the first values count: a window at {3} against a root at {3} is in front, as is one at
    // {kEveryDesktop}.
    return on.empty() || front.empty() || on.front() == kEveryDesktop || on.front() == front.front();
}

}  // namespace rc::platform::x11
