#include "platform/qt/companion_stack.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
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

template <class Event>
std::pair<xcb_window_t, xcb_window_t> windows_of(const xcb_generic_event_t* event) {
    const auto* e = reinterpret_cast<const Event*>(event);
    return {e->event, e->window};
}

}  // namespace

CompanionStack::CompanionStack() {
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    QObject::connect(&settle_, &QTimer::timeout, [this] { restack(); });
}

CompanionStack::~CompanionStack() { watch(false); }

void CompanionStack::follow(QWidget& companion, QWidget& owner) {
    // Followers of windows since destroyed go first, so the list holds no more than the windows.
    followers_.erase(std::remove_if(followers_.begin(), followers_.end(),
                                    [](const Follower& f) { return !f.companion || !f.owner; }),
                     followers_.end());
    followers_.push_back({&companion, &owner});
}

bool CompanionStack::any_shown() {
    return std::any_of(followers_.begin(), followers_.end(),
                       [](const Follower& f) { return f.companion && f.owner && f.companion->isVisible(); });
}

void CompanionStack::shown() {
    watch(true);
    restack();
}

void CompanionStack::hidden() {
    if (!any_shown()) watch(false);
}

bool CompanionStack::is_companion(std::uint32_t window) const {
    return std::any_of(followers_.begin(), followers_.end(), [window](const Follower& f) {
        return f.companion && f.companion->isVisible() && std::uint32_t(f.companion->winId()) == window;
    });
}

void CompanionStack::watch(bool on) {
    if (on == watching_) return;
    xcb_connection_t* c = connection();
    if (!c) return;
    root_ = root_of(c);
    // Qt selects events of its own on the root window; they stay as they are.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr);
    if (!attributes) return;
    std::uint32_t mask = attributes->your_event_mask;
    std::free(attributes);
    mask = on ? mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : mask & ~std::uint32_t(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    watching_ = on;
    if (on) QCoreApplication::instance()->installNativeEventFilter(this);
    else if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompanionStack::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The events of the root window's children that change what lies over what. A companion's own
    // are let be: they come from putting it in its place, or from a window manager that keeps such
    // windows on top of all (GNOME's), and answering those would move it back and forth for ever.
    std::pair<xcb_window_t, xcb_window_t> about;  // the window the event was selected on, and its subject
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: about = windows_of<xcb_configure_notify_event_t>(event); break;
    case XCB_MAP_NOTIFY: about = windows_of<xcb_map_notify_event_t>(event); break;
    case XCB_CIRCULATE_NOTIFY: about = windows_of<xcb_circulate_notify_event_t>(event); break;
    case XCB_REPARENT_NOTIFY: about = windows_of<xcb_reparent_notify_event_t>(event); break;
    default: return false;
    }
    const auto [parent, window] = about;
    if (parent == root_ && !is_companion(window) && !settle_.isActive()) settle_.start();
    return false;  // Qt handles these events of its own windows as before
}

void CompanionStack::restack() {
    if (!any_shown()) {
        watch(false);
        return;
    }
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_window_t root = root_of(c);
    // The shown companions of each owner's top-level window.
    std::map<xcb_window_t, std::vector<xcb_window_t>> above;
    for (const Follower& f : followers_) {
        if (!f.companion || !f.owner || !f.companion->isVisible()) continue;
        const xcb_window_t owner = top_level(c, root, xcb_window_t(f.owner->winId()));
        if (owner != XCB_NONE) above[owner].push_back(xcb_window_t(f.companion->winId()));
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
}

}  // namespace rc::platform::qt
