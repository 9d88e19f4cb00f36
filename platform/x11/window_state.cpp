#include "platform/x11/window_state.h"

#include "platform/x11/properties.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace rc::platform::x11 {

namespace {

// How a client asks the window manager to change a shown window's state or its place in the stack.
constexpr std::uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1, kFromPager = 2;

void send_to_root(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                  const std::uint32_t (&data)[5]) {
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    // For the window manager alone, which holds the redirect: sent to whoever watches the root
    // window's children too, it reaches this program's own connection while a companion is watched,
    // and Qt logs each one as an unhandled client message.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The X server's time now. The server tells it only in events, and Qt reads every event of its own
// connection, so a short connection of its own asks: a property change on a window of its own
// comes back as an event stamped with the time it happened.
std::optional<xcb_timestamp_t> server_time() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<xcb_timestamp_t> time;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t probe = xcb_generate_id(c);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                          -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c);
        // Ends on the event, or with nothing when the connection breaks.
        while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
            const bool stamped = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (stamped) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (stamped) break;
        }
    }
    xcb_disconnect(c);
    return time;
}

bool companion(const QWidget& widget) { return widget.windowFlags().testFlag(Qt::X11BypassWindowManagerHint); }

}  // namespace

bool WindowState::available() {
    if (ready_) return available_;
    ready_ = true;
    xcb_connection_t* c = x11_connection();
    if (!c) return false;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    state_ = intern_atom(c, "_NET_WM_STATE");
    skip_taskbar_ = intern_atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    skip_pager_ = intern_atom(c, "_NET_WM_STATE_SKIP_PAGER");
    above_ = intern_atom(c, "_NET_WM_STATE_ABOVE");
    supported_ = intern_atom(c, "_NET_SUPPORTED");
    restack_ = intern_atom(c, "_NET_RESTACK_WINDOW");
    user_time_ = intern_atom(c, "_NET_WM_USER_TIME");
    user_time_window_ = intern_atom(c, "_NET_WM_USER_TIME_WINDOW");
    desktop_ = intern_atom(c, "_NET_WM_DESKTOP");
    current_desktop_ = intern_atom(c, "_NET_CURRENT_DESKTOP");
    protocols_ = intern_atom(c, "WM_PROTOCOLS");
    take_focus_ = intern_atom(c, "WM_TAKE_FOCUS");
    sync_request_ = intern_atom(c, "_NET_WM_SYNC_REQUEST");
    sync_counter_ = intern_atom(c, "_NET_WM_SYNC_REQUEST_COUNTER");
    available_ = state_ && skip_taskbar_ && skip_pager_ && above_ && supported_ && restack_ && user_time_ &&
                 user_time_window_ && protocols_ && take_focus_;
    return available_;
}

void WindowState::make_companion(QWidget& widget, QWidget& owner) {
    // Only on X11: elsewhere the same flag would keep the window off the screen altogether.
    if (!available()) return;
    widget.setWindowFlag(Qt::X11BypassWindowManagerHint);
    companions_.follow(widget, owner);
}

void WindowState::show(QWidget& widget, bool above) {
    if (!available() || companion(widget)) {
        widget.setVisible(true);
        if (available()) companions_.shown(widget);
        return;
    }
    xcb_connection_t* c = x11_connection();
    const xcb_window_t window = xcb_window_t(widget.winId());
    // Whatever else is there stays: Qt keeps states and protocols of its own in the same properties.
    std::vector<xcb_atom_t> atoms = property_values(c, window, state_, XCB_ATOM_ATOM);
    const auto set = [&](xcb_atom_t atom, bool on) {
        const auto it = std::find(atoms.begin(), atoms.end(), atom);
        if (on && it == atoms.end()) atoms.push_back(atom);
        if (!on && it != atoms.end()) atoms.erase(it);
    };
    set(skip_taskbar_, true);
    set(skip_pager_, true);
    set(above_, above);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state_, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                        atoms.data());
    // The window accepts no input focus (the input hint is off) but Qt offers to take it when told
    // (WM_TAKE_FOCUS); without the offer it is a window that never takes the focus, which a window
    // manager shows without weighing whether it may take it.
    atoms = property_values(c, window, protocols_, XCB_ATOM_ATOM);
    const std::size_t offered = atoms.size();
    atoms.erase(std::remove(atoms.begin(), atoms.end(), take_focus_), atoms.end());
    // Nor does it offer the window manager's frame sync: Qt answers a sync request only when it
    // flushes its own image of the window, which the program's own drawing bypasses, and KWin keeps
    // a new window off the screen until the answer comes or it tires of waiting, over a second.
    if (sync_request_) atoms.erase(std::remove(atoms.begin(), atoms.end(), sync_request_), atoms.end());
    if (atoms.size() != offered) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols_, XCB_ATOM_ATOM, 32,
                            std::uint32_t(atoms.size()), atoms.data());
    }
    if (sync_counter_) xcb_delete_property(c, window, sync_counter_);
    xcb_flush(c);

    const std::optional<xcb_timestamp_t> now = server_time();
    // Qt stamps the window "never in front" and maps it; the window manager must not read the
    // stamp before it is replaced, or it flags the window (KWin did, now and then, at start). Held
    // for the two requests alone: Qt waits for nothing of another client while it shows a window.
    xcb_grab_server(c);
    widget.setVisible(true);
    stamp(widget, now);
    xcb_ungrab_server(c);
    xcb_flush(c);
}

void WindowState::hide(QWidget& widget) {
    widget.setVisible(false);
    if (available() && companion(widget)) companions_.hidden(widget);
}

void WindowState::shown_by_user(QWidget& widget) {
    if (available()) stamp(widget, server_time());
}

void WindowState::stamp(QWidget& widget, std::optional<std::uint32_t> now) {
    // Qt marks a window it shows with the time of the last event it saw, or, shown without
    // activation, with 0: "never put me in front of what the user works in". A window manager with
    // focus-stealing prevention puts a window whose time is older than the focused window's
    // beneath that one and, where the two overlap, flags it as demanding attention. The program's
    // windows come up because the user started it, hovered it or set an alarm for now, so they are
    // stamped with the time they are shown, in place of Qt's before the window manager reads it.
    if (!now || *now == 0) return;
    xcb_connection_t* c = x11_connection();
    const xcb_window_t window = xcb_window_t(widget.winId());
    const std::vector<std::uint32_t> holder = property_values(c, window, user_time_window_, XCB_ATOM_WINDOW);
    const xcb_window_t stamped = holder.empty() ? window : holder.front();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, stamped, user_time_, XCB_ATOM_CARDINAL, 32, 1, &*now);
    xcb_flush(c);
}

void WindowState::bring_here(QWidget& widget) {
    if (!available() || companion(widget)) return;
    xcb_connection_t* c = x11_connection();
    const xcb_window_t window = xcb_window_t(widget.winId());
    if (on_current_desktop(c, root_, window, desktop_, current_desktop_)) return;
    const std::vector<std::uint32_t> current = property_values(c, root_, current_desktop_, XCB_ATOM_CARDINAL);
    send_to_root(c, root_, window, desktop_, {current.front(), kFromPager, 0, 0, 0});
    // Its companions come with it once the window manager has moved it.
    companions_.look_again();
}

void WindowState::set_above(QWidget& widget, bool above) {
    if (!available() || companion(widget)) return;
    send_to_root(x11_connection(), root_, xcb_window_t(widget.winId()), state_,
                 {above ? kAdd : kRemove, above_, 0, kFromApplication, 0});
}

void WindowState::raise(QWidget& widget) {
    if (!available()) {
        widget.raise();
        return;
    }
    // A shown companion is kept right above its owner already (companion_stack.h).
    if (companion(widget)) return;
    xcb_connection_t* c = x11_connection();
    const std::vector<std::uint32_t> supported = property_values(c, root_, supported_, XCB_ATOM_ATOM);
    // No window manager, or one that takes no restack request: a plain raise is what there is.
    // (Read each time: the window manager may be started or replaced while the clock runs.)
    if (std::find(supported.begin(), supported.end(), restack_) == supported.end()) {
        widget.raise();
        return;
    }
    // Asked as a pager asks, for a direct action of the user: the clock goes on top when the user
    // clicks it or sets it, or when its own chime or alarm calls the user to it, which is what the
    // window is for. A window manager carries out a pager's restack request whatever has the focus.
    send_to_root(c, root_, xcb_window_t(widget.winId()), restack_, {kFromPager, XCB_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
}

}  // namespace rc::platform::x11
