#include "platform/x11/companion_stack.h"

#include "platform/x11/properties.h"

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

namespace rc::platform::x11 {

namespace {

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

// Whether the window manager says it keeps ATOM up to date.
bool listed(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    const std::vector<std::uint32_t> supported =
        property_values(c, root, intern_atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

struct Box {
    int left, top, right, bottom;
};

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a child of the root window is, in screen pixels (its border included).
std::optional<Box> box_of(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g) return std::nullopt;
    const int border = 2 * g->border_width;
    const Box box{g->x, g->y, g->x + g->width + border, g->y + g->height + border};
    std::free(g);
    return box;
}

// The windows over OWNER (a child of the root window; ORDER is the root's children, bottom first)
// that hide what lies beneath them: shown, drawn, and stacked by the window manager. An unmanaged
// window of another program (a menu, a tip) comes and goes by itself and is left out.
std::vector<Box> covering(xcb_connection_t* c, const std::vector<xcb_window_t>& order, xcb_window_t owner) {
    std::vector<Box> boxes;
    const auto at = std::find(order.begin(), order.end(), owner);
    if (at == order.end()) return boxes;
    std::vector<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> asked;
    for (auto it = at + 1; it != order.end(); ++it) asked.emplace_back(*it, xcb_get_window_attributes(c, *it));
    for (const auto& [window, cookie] : asked) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, cookie, nullptr);
        const bool hides = a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT &&
                           !a->override_redirect;
        std::free(a);
        if (!hides) continue;
        if (const std::optional<Box> box = box_of(c, window)) boxes.push_back(*box);
    }
    return boxes;
}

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
    xcb_connection_t* c = x11_connection();
    if (!c) return;
    if (!root_) {
        root_ = root_of(c);
        stacking_ = intern_atom(c, "_NET_CLIENT_LIST_STACKING");
        current_desktop_ = intern_atom(c, "_NET_CURRENT_DESKTOP");
        wm_desktop_ = intern_atom(c, "_NET_WM_DESKTOP");
        wm_state_ = intern_atom(c, "WM_STATE");
        net_wm_state_ = intern_atom(c, "_NET_WM_STATE");
    }
    // Read each time: the window manager may be started or replaced while the clock runs.
    if (on) listed_ = listed(c, root_, stacking_);
    covered_ = false;
    watching_ = on;
    select_on_root(on ? XCB_EVENT_MASK_PROPERTY_CHANGE | (listed_ ? 0 : XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) : 0);
    if (on) QCoreApplication::instance()->installNativeEventFilter(this);
    else if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CompanionStack::select_on_root(std::uint32_t events) {
    xcb_connection_t* c = x11_connection();
    if (!c || !root_) return;
    // Qt selects events of its own on the root window; they stay as they are.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr);
    if (!attributes) return;
    const std::uint32_t others = attributes->your_event_mask & ~added_mask_;
    std::free(attributes);
    added_mask_ = events & ~others;
    const std::uint32_t mask = others | events;
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

bool CompanionStack::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The moves of the root window's children: without the window manager's list, or while a
    // companion is covered and may be uncovered by one.
    const bool moves = !listed_ || covered_;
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
        matters = about_owner(e->window) || (moves && e->event == root_ && !is_companion(e->window));
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        matters = about_owner(e->window) || (moves && e->event == root_ && !is_companion(e->window));
        break;
    }
    // A companion's own are let be: they come from putting it in its place, and answering them
    // would move it back and forth for ever.
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        matters = moves && e->event == root_ && !is_companion(e->window);
        break;
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_circulate_notify_event_t*>(event);
        matters = moves && e->event == root_ && !is_companion(e->window);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        matters = about_owner(e->window) || (moves && e->event == root_ && !is_companion(e->window));
        break;
    }
    default: break;
    }
    if (matters) look_again();
    return false;  // Qt handles these events of its own windows as before
}

bool CompanionStack::seen(const QWidget& owner) const {
    if (!owner.isVisible()) return false;
    xcb_connection_t* c = x11_connection();
    const xcb_window_t window = xcb_window_t(owner.winId());
    // Unviewable: the window manager has unmapped it or its frame (another workspace, minimised).
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) return false;
    // A compositing window manager may keep the windows of other workspaces mapped.
    return on_current_desktop(c, root_, window, wm_desktop_, current_desktop_);
}

void CompanionStack::update() {
    if (!any_wanted()) {
        watch(false);
        return;
    }
    xcb_connection_t* c = x11_connection();
    if (!c) return;
    const xcb_window_t root = root_of(c);
    const std::vector<xcb_window_t> order = stacking_order(c, root);
    // Each owner's top-level window, and the other programs' windows over it that can cover.
    std::map<xcb_window_t, std::vector<Box>> over;
    bool covered = false;
    for (Follower& f : followers_) {
        if (!f.companion || !f.owner || !f.wanted) continue;
        const xcb_window_t companion = xcb_window_t(f.companion->winId());
        bool show = seen(*f.owner);
        const xcb_window_t owner = show ? top_level(c, root, xcb_window_t(f.owner->winId())) : XCB_NONE;
        if (owner != XCB_NONE) {
            auto found = over.find(owner);
            if (found == over.end()) found = over.emplace(owner, covering(c, order, owner)).first;
            const std::optional<Box> place = box_of(c, companion);
            if (place && std::any_of(found->second.begin(), found->second.end(),
                                     [&](const Box& b) { return overlap(b, *place); })) {
                show = false;
                covered = true;
            }
        }
        if (show == f.held_back) {
            if (show) xcb_map_window(c, companion);
            else xcb_unmap_window(c, companion);
            f.held_back = !show;
        }
        if (!show || owner == XCB_NONE) continue;
        // In place: right above the owner, or above other companions of it that are.
        const auto at = std::find(order.begin(), order.end(), owner);
        const auto mine = std::find(order.begin(), order.end(), companion);
        if (at == order.end() || mine == order.end()) continue;
        const bool in_place = mine > at && std::all_of(at + 1, mine, [&](xcb_window_t w) { return is_companion(w); });
        if (in_place) continue;
        const std::uint32_t values[] = {owner, XCB_STACK_MODE_ABOVE};
        // The owner may go (the window manager drops a frame) between the look and the move; the
        // refusal is expected then, and the next change of the stack sets things right.
        std::free(xcb_request_check(
            c, xcb_configure_window_checked(c, companion, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                                            values)));
    }
    if (covered != covered_) {
        covered_ = covered;
        select_on_root(XCB_EVENT_MASK_PROPERTY_CHANGE | (listed_ && !covered_ ? 0 : XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY));
    }
    xcb_flush(c);
}

}  // namespace rc::platform::x11
