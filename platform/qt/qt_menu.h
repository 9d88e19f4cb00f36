#pragma once
// The program's menu as a QMenu: built once for the modal popup, or kept up to date for a menu that
// the desktop shows by itself (the notification icon's menu exported over D-Bus).
#include <optional>
#include <string>

#include "platform/native.h"

class QMenu;

namespace rc::platform::qt {

// Adds the children of `parent` to `menu`. A leaf's action carries the entry's id as its data and
// the entry's name as its object name.
void fill_menu(QMenu& menu, const MenuEntry& parent);

// Makes `menu` show the children of `parent` with their current captions and check marks. Where
// the items are still the same ones, their actions are kept, so a host that has read the menu
// before still names the right item; otherwise the menu is built anew.
void refresh_menu(QMenu& menu, const MenuEntry& parent);

// The id of the leaf called `name` in the tree under `root`, or nothing.
std::optional<int> leaf_id(const MenuEntry& root, const std::string& name);

}  // namespace rc::platform::qt
