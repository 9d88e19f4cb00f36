/*
 * Sets _NET_WM_STATE bits on X11 windows in two ways. Before a show, it rewrites the window's
 * state property. On a shown window, it sends a client message to the root window for the window
 * manager to act on. available interns the atoms once and caches the answer, so each method that
 * starts by calling it does nothing off X11 or when an atom is missing.
 */
#include "platform/qt/x11_window_state.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace rc::platform {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// How a client asks the window manager to change a shown window's state.
constexpr std::uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;

}  // namespace

bool X11WindowState::available() {
    // Later calls return the cached answer, including a false one from a first call that found no
    // connection.
    if (ready_) return available_;
    ready_ = true;
    xcb_connection_t* c = connection();
    if (!c) return false;
    // The first screen's root window receives set_above's client messages.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    state_ = intern(c, "_NET_WM_STATE");
    skip_taskbar_ = intern(c, "_NET_WM_STATE_SKIP_TASKBAR");
    skip_pager_ = intern(c, "_NET_WM_STATE_SKIP_PAGER");
    above_ = intern(c, "_NET_WM_STATE_ABOVE");
    // XCB_ATOM_NONE is zero, so any name the server failed to intern turns all state handling off.
    available_ = state_ && skip_taskbar_ && skip_pager_ && above_;
    return available_;
}

void X11WindowState::prepare_show(QWidget& widget, bool above) {
    if (!available()) return;
    xcb_connection_t* c = connection();
    const xcb_window_t window = xcb_window_t(widget.winId());
    // Whatever else is there stays: Qt keeps states of its own in the same property.
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state_, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    const auto set = [&](xcb_atom_t atom, bool on) {
        const auto it = std::find(atoms.begin(), atoms.end(), atom);
        if (on && it == atoms.end()) atoms.push_back(atom);
        if (!on && it != atoms.end()) atoms.erase(it);
    };
    set(skip_taskbar_, true);
    set(skip_pager_, true);
    set(above_, above);
    // The list is written back whole even when nothing changed, and the flush sends it at once.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

void X11WindowState::set_above(QWidget& widget, bool above) {
    if (!available()) return;
    xcb_connection_t* c = connection();
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(widget.winId());
    event.type = state_;
    // The first word holds the action and the second the atom. The third word stays zero, meaning
    // no second state. The fourth word marks the request as coming from an application.
    event.data.data32[0] = above ? kAdd : kRemove;
    event.data.data32[1] = above_;
    event.data.data32[3] = kFromApplication;
    // The message goes to the root window with the substructure masks, so that the window manager,
    // which selects redirect there, receives it.
    xcb_send_event(c, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

}  // namespace rc::platform
