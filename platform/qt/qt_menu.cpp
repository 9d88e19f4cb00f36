/*
 * Mirrors a tree of MenuEntry values as a QMenu and keeps it current. fill_menu turns each entry
 * with children into a submenu and each leaf into an action whose data is the id and whose object
 * name is the name. refresh_menu asks same_items whether the existing actions still match the
 * tree; if so, update_items rewrites captions, ids and marks in place, otherwise the menu is
 * rebuilt. leaf_id searches the entry tree by name.
 */
#include "platform/qt/qt_menu.h"

#include <QAction>
#include <QMenu>
#include <vector>

namespace rc::platform::qt {

namespace {

QString qstr(const std::string& utf8) { return QString::fromStdString(utf8); }

void set_mark(QAction& action, bool checked) {
    // Only a checked item is made checkable: in most styles, and in the hosts that draw an exported
    // menu, an unchecked checkable item shows an empty box, which a Windows menu never does.
    action.setCheckable(checked);
    action.setChecked(checked);
}

// Matches only when every level has the same count, order and object names, and each action is a
// submenu exactly where its entry has children; a leaf that gains children returns false and
// forces a rebuild.
bool same_items(const QMenu& menu, const MenuEntry& parent) {
    const QList<QAction*> actions = menu.actions();
    if (actions.size() != qsizetype(parent.children.size())) return false;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const MenuEntry& entry = parent.children[std::size_t(i)];
        const QMenu* sub = QMenu::menuInAction(actions[i]);
        if (actions[i]->objectName() != qstr(entry.name) || entry.children.empty() != (sub == nullptr)) return false;
        if (sub && !same_items(*sub, entry)) return false;
    }
    return true;
}

// Relies on same_items having held, so each index i is within parent.children.
void update_items(QMenu& menu, const MenuEntry& parent) {
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const MenuEntry& entry = parent.children[std::size_t(i)];
        QAction& action = *actions[i];
        action.setText(qstr(entry.caption));
        if (QMenu* sub = QMenu::menuInAction(&action)) {
            update_items(*sub, entry);
        } else {
            action.setData(entry.id);
            set_mark(action, entry.checked);
        }
    }
}

}  // namespace

// Appends without clearing, so refresh_menu clears the menu first. A submenu's action gets the
// name but no id.
void fill_menu(QMenu& menu, const MenuEntry& parent) {
    for (const MenuEntry& entry : parent.children) {
        if (!entry.children.empty()) {
            QMenu* sub = menu.addMenu(qstr(entry.caption));
            sub->menuAction()->setObjectName(qstr(entry.name));
            fill_menu(*sub, entry);
            continue;
        }
        QAction* action = menu.addAction(qstr(entry.caption));
        action->setObjectName(qstr(entry.name));
        action->setData(entry.id);
        set_mark(*action, entry.checked);
    }
}

void refresh_menu(QMenu& menu, const MenuEntry& parent) {
    if (same_items(menu, parent)) {
        update_items(menu, parent);
        return;
    }
    // Submenus are gathered before clear() so they can be deleted afterwards rather than left as
    // children of menu.
    std::vector<QMenu*> subs;
    for (QAction* action : menu.actions())
        if (QMenu* sub = QMenu::menuInAction(action)) subs.push_back(sub);
    menu.clear();
    for (QMenu* sub : subs) delete sub;
    fill_menu(menu, parent);
}

// Depth-first in entry order, so the first leaf with that name wins; an entry with children is
// never matched by its own name.
std::optional<int> leaf_id(const MenuEntry& root, const std::string& name) {
    for (const MenuEntry& entry : root.children) {
        if (entry.children.empty()) {
            if (entry.name == name) return entry.id;
        } else if (std::optional<int> id = leaf_id(entry, name)) {
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace rc::platform::qt
