/*
 * Adds the skip-taskbar and skip-pager atoms to a window's _NET_WM_STATE property, using the X
 * connection Qt already holds. keep_off interns the three atom names on its first call on X11 and
 * remembers whether all of them exist. Each call then reads the window's state list, appends
 * whichever of the two atoms is missing, and writes the list back only if it grew.
 */
#include "platform/qt/x11_taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace rc::platform {

namespace {

xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    // This blocks on the server's reply. A failed request yields XCB_ATOM_NONE, which is zero and
    // so fails the availability check below.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

void X11Taskbar::keep_off(QWidget& widget) {
    xcb_connection_t* c = x11_connection();
    if (!c) return;  // another windowing system
    if (!ready_) {
        ready_ = true;
        state_ = intern(c, "_NET_WM_STATE");
        skip_taskbar_ = intern(c, "_NET_WM_STATE_SKIP_TASKBAR");
        skip_pager_ = intern(c, "_NET_WM_STATE_SKIP_PAGER");
        available_ = state_ && skip_taskbar_ && skip_pager_;
    }
    if (!available_) return;

    const xcb_window_t window = xcb_window_t(widget.winId());
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state_, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    bool changed = false;
    for (xcb_atom_t wanted : {xcb_atom_t(skip_taskbar_), xcb_atom_t(skip_pager_)}) {
        if (std::find(atoms.begin(), atoms.end(), wanted) != atoms.end()) continue;
        atoms.push_back(wanted);
        changed = true;
    }
    // The property is not flushed here; the request stays in the connection's buffer until a later
    // flush.
    if (changed)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                            atoms.data());
}

}  // namespace rc::platform
