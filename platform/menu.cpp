/*
 * Searches depth-first, the item itself before its children, returning the first name match.
 */
#include "platform/menu.h"

namespace rc::platform {

MenuItem* MenuItem::find(const std::string& name) {
    if (name_ == name) return this;
    for (auto& child : children_)
        if (MenuItem* found = child->find(name)) return found;
    return nullptr;
}

}  // namespace rc::platform
