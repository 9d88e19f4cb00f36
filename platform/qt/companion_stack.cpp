#include "platform/qt/companion_stack.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace rc::platform::qt {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root_of(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The child of the root window that holds WINDOW: the window manager's frame round it, or the
// window itself. None when the window is gone.
xcb_window_t top_level(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    while (window != XCB_NONE) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_NONE) return window;
        window = parent;
    }
    return XCB_NONE;
}

// The root window's children, bottom first.
std::vector<xcb_window_t> stacking_order(xcb_connection_t* c, xcb_window_t root) {
    std::vector<xcb_window_t> order;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        order.assign(children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return order;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The first value of a 32-bit property, none when it is missing.
std::optional<std::uint32_t> cardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    std::optional<std::uint32_t> value;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1), nullptr);
    if (reply && reply->format == 32 && reply->type == type && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

bool listed(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    bool found = false;
    xcb_atom_t supported = intern(c, "_NET_SUPPORTED");
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + n, atom) != atoms + n;
    }
    std::free(reply);
    return found;
}

constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;

}  // namespace

CompanionStack::CompanionStack() {
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    QObject::connect(&settle_, &QTimer::timeout, [this] { update(); });
    again_.setSingleShot(true);
    again_.setInterval(150);
    QObject::connect(&again_, &QTimer::timeout, [this] { update(); });
}

CompanionStack::~CompanionStack() { watch(false); }

void CompanionStack::follow(QWidget& companion, QWidget& owner) {
    // Followers of windows since destroyed go first, so the list holds no more than the windows.
    followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                    [](const Follower& f) { return !f.companion || !f.owner; }),
                     followers_.end());
    followers_.push_back({&companion, &owner});
}

bool CompanionStack::any_wanted() const {
    return std::any_of(followers_.begin(), followers_.end(),
                       [](const Follower& f) { return f.companion && f.owner && f.wanted; });
}

void CompanionStack::shown(QWidget& companion) {
    for (Follower& f : followers_)
        if (f.companion == &companion) f.wanted = true;
    watch(true);
    update();
}

void CompanionStack::hidden(QWidget& companion) {
    for (Follower& f : followers_)
        if (f.companion == &companion) f.wanted = f.held_back = false;
    if (!any_wanted()) watch(false);
}

void CompanionStack::look_again() {
    if (!watching_) return;
    if (!settle_.isActive()) settle_.start();
    again_.start();
}

bool CompanionStack::is_companion(std::uint32_t window) const {
    return std::any_of(followers_.begin(), followers_.end(), [window](const Follower& f) {
        return f.companion && f.wanted && std::uint32_t(f.companion->winId()) == window;
    });
}

bool CompanionStack::about_owner(std::uint32_t window) const {
    return std::any_of(followers_.begin(), followers_.end(), [window](const Follower& f) {
        return f.owner && f.wanted && std::uint32_t(f.owner->winId()) == window;
    });
}

void CompanionStack::watch(bool on) {
    if (on == watching_) return;
    xcb_connection_t* c = connection();
    if (!c) return;
    if (!root_) {
        root_ = root_of(c);
        stacking_ = intern(c, "_NET_CLIENT_LIST_STACKING");
        current_desktop_ = intern(c, "_NET_CURRENT_DESKTOP");
        wm_desktop_ = intern(c, "_NET_WM_DESKTOP");
        wm_state_ = intern(c, "WM_STATE");
        net_wm_state_ = intern(c, "_NET_WM_STATE");
    }
    // Qt selects events of its own on the root window; they stay as they are.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr);
    if (!attributes) return;
    std::uint32_t mask = attributes->your_event_mask;
    std::free(attributes);
    if (on) {
        // Read each time: the window manager may be started or replaced while the clock runs.
        listed_ = listed(c, root_, stacking_);
        const std::uint32_t wanted =
            listed_ ? XCB_EVENT_MASK_PROPERTY_CHANGE
                    : XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        added_mask_ = wanted & ~mask;
        mask |= wanted;
    } else {
        mask &= ~added_mask_;
        added_mask_ = 0;
    }
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    watching_ = on;
    if (on) QCoreApplication::instance()->installNativeEventFilter(this);
    else if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompanionStack::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool matters = false;
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->window == root_) matters = e->atom == stacking_ || e->atom == current_desktop_;
        else matters = about_owner(e->window) && (e->atom == wm_state_ || e->atom == wm_desktop_ || e->atom == net_wm_state_);
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        matters = about_owner(e->window) || (!listed_ && e->event == root_ && !is_companion(e->window));
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        matters = about_owner(e->window) || (!listed_ && e->event == root_ && !is_companion(e->window));
        break;
    }
    // Without the window manager's list: the root window's children that change what lies over
    // what. A companion's own are let be: they come from putting it in its place, and answering
    // them would move it back and forth for ever.
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        matters = !listed_ && e->event == root_ && !is_companion(e->window);
        break;
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_circulate_notify_event_t*>(event);
        matters = !listed_ && e->event == root_ && !is_companion(e->window);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        matters = about_owner(e->window) || (!listed_ && e->event == root_ && !is_companion(e->window));
        break;
    }
    default: break;
    }
    if (matters) look_again();
    return false;  // Qt handles these events of its own windows as before
}

bool CompanionStack::seen(const QWidget& owner) const {
    if (!owner.isVisible()) return false;
    xcb_connection_t* c = connection();
    const xcb_window_t window = xcb_window_t(owner.winId());
    // Unviewable: the window manager has unmapped it or its frame (another workspace, minimised).
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) return false;
    // A compositing window manager may keep the windows of other workspaces mapped.
    const std::optional<std::uint32_t> on = cardinal(c, window, wm_desktop_, XCB_ATOM_CARDINAL);
    const std::optional<std::uint32_t> current = cardinal(c, root_, current_desktop_, XCB_ATOM_CARDINAL);
    return !on || !current || *on == kEveryDesktop || *on == *current;
}

void CompanionStack::update() {
    if (!any_wanted()) {
        watch(false);
        return;
    }
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_window_t root = root_of(c);
    // The companions on the screen, by their owner's top-level window.
    std::map<xcb_window_t, std::vector<xcb_window_t>> above;
    for (Follower& f : followers_) {
        if (!f.companion || !f.owner || !f.wanted) continue;
        const xcb_window_t companion = xcb_window_t(f.companion->winId());
        const bool with_owner = seen(*f.owner);
        if (with_owner == f.held_back) {
            if (with_owner) xcb_map_window(c, companion);
            else xcb_unmap_window(c, companion);
            f.held_back = !with_owner;
        }
        if (f.held_back) continue;
        const xcb_window_t owner = top_level(c, root, xcb_window_t(f.owner->winId()));
        if (owner != XCB_NONE) above[owner].push_back(companion);
    }
    const std::vector<xcb_window_t> order = stacking_order(c, root);
    for (const auto& entry : above) {
        const xcb_window_t owner = entry.first;
        const std::vector<xcb_window_t>& companions = entry.second;
        const auto at = std::find(order.begin(), order.end(), owner);
        if (at == order.end()) continue;
        // In place: the windows right above the owner are its companions, in any order.
        const auto next = at + 1;
        if (std::size_t(order.end() - next) >= companions.size() &&
            std::all_of(next, next + std::ptrdiff_t(companions.size()), [&](xcb_window_t w) {
                return std::find(companions.begin(), companions.end(), w) != companions.end();
            }))
            continue;
        for (const xcb_window_t companion : companions) {
            const std::uint32_t values[] = {owner, XCB_STACK_MODE_ABOVE};
            // The owner may go (the window manager drops a frame) between the look and the move;
            // the refusal is expected then, and the next change of the stack sets things right.
            std::free(xcb_request_check(c, xcb_configure_window_checked(
                                               c, companion, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                                               values)));
        }
    }
    xcb_flush(c);
}

}  // namespace rc::platform::qt
