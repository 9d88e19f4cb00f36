#pragma once
// A menu item of a window's popup menu, with its sub-items.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rc::platform {

class MenuItem {
public:
    MenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    bool checked() const { return checked_; }
    void set_checked(bool on) { checked_ = on; }

    MenuItem& add(std::string name, std::string caption) {
        children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
        return *children_.back();
    }
    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
    // This item or one below it, by name; nullptr when there is none.
    MenuItem* find(const std::string& name);

    std::function<void()> on_click;

private:
    std::string name_;
    std::string caption_;
    bool checked_ = false;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace rc::platform
