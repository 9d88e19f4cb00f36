/*
 * Connects the native backend to the program's windows and timers. The constructor makes the
 * runtime the backend's sink, and each event handler finds its target by native handle or timer
 * id, and ignores events once the program has ended. Every entry runs inside a Dispatch guard that
 * counts nesting; when the outermost guard ends, settle frees the forms retired meanwhile and asks
 * the backend to quit once every window is gone.
 */
#include "platform/runtime.h"

#include <functional>

namespace rc::platform {

Runtime::Runtime(Native& native) : native_(native) { native_.set_sink(this); }

Runtime::~Runtime() {
    retired_.clear();
    native_.set_sink(nullptr);
}

Runtime::Dispatch::Dispatch(Runtime& runtime) : runtime_(runtime) { ++runtime_.depth_; }

Runtime::Dispatch::~Dispatch() {
    // Only the outermost guard settles, so a form retired by a nested handler lives until every
    // handler on the stack has returned.
    if (--runtime_.depth_ == 0) runtime_.settle();
}

void Runtime::settle() {
    retired_.clear();
    // ended_ makes quit happen at most once, although settle runs after every outermost event.
    if (finished() && !ended_) {
        ended_ = true;
        native_.quit();
    }
}

void Runtime::attach(Form& form) {
    started_ = true;
    // started_ keeps finished() false until a first window exists, so the empty registry at
    // start-up does not end the program.
    live_forms_[form.hwnd()] = &form;
}

void Runtime::detach(Form& form) { live_forms_.erase(form.hwnd()); }

Form* Runtime::form_of(NativeWindow window) const {
    auto it = live_forms_.find(window);
    return it == live_forms_.end() ? nullptr : it->second;
}

TimerId Runtime::register_timer(Timer& timer) {
    // Ids start at 1 and grow, so none is handed out twice by one runtime.
    const TimerId id = next_timer_++;
    timers_[id] = &timer;
    return id;
}

void Runtime::unregister_timer(TimerId id) { timers_.erase(id); }

void Runtime::retire(std::unique_ptr<Form> form) {
    if (!form) return;
    form->unload();
    // With no handler running, the form is freed at once; otherwise it waits in retired_ for the
    // outermost guard.
    if (depth_ == 0) {
        form.reset();
        settle();
    } else {
        retired_.push_back(std::move(form));
    }
}

void Runtime::popup_menu(Form& owner, MenuItem& root, PixelPoint at) {
    // The chosen item's handler runs inside this guard, so a form it retires lives until
    // popup_menu returns.
    Dispatch guard(*this);
    // Leaves are numbered in tree order; the backend answers with a number.
    std::vector<MenuItem*> items;
    std::function<MenuEntry(MenuItem&)> build = [&](MenuItem& item) {
        MenuEntry entry;
        // Every item, branch or leaf, is numbered by its position in items, in pre-order: a root
        // with children A (holding A1) and B gives root 0, A 1, A1 2, B 3.
        entry.id = int(items.size());
        items.push_back(&item);
        entry.name = item.name();
        entry.caption = item.caption();
        entry.checked = item.checked();
        for (auto& child : item.children()) entry.children.push_back(build(*child));
        return entry;
    };
    const MenuEntry tree = build(root);
    const std::optional<int> chosen = native_.popup_menu(owner.hwnd(), tree, at);
    // No answer, or a number outside the items, means nothing was chosen.
    if (!chosen || *chosen < 0 || std::size_t(*chosen) >= items.size()) return;
    MenuItem* item = items[std::size_t(*chosen)];
    // Choosing a branch, or a leaf without a handler, does nothing.
    if (item->children().empty() && item->on_click) item->on_click();
}

WindowProc Runtime::set_window_proc(NativeWindow window, WindowProc proc) {
    Form* form = form_of(window);
    // A window without a form gets nothing installed and returns an empty procedure.
    if (!form) return {};
    WindowProc previous = std::move(form->window_proc);
    form->window_proc = std::move(proc);
    return previous;
}

std::intptr_t Runtime::call_window_proc(const WindowProc& proc, NativeWindow window, std::uint32_t message,
                                        std::uintptr_t wparam, std::intptr_t lparam) {
    // An empty procedure answers 0.
    return proc ? proc(window, message, wparam, lparam) : 0;
}

void Runtime::fatal(const std::string& text, const std::string& title, int style) {
    native_.message_box(text, title, style);
    // Set before terminating, so any event that still arrives is ignored.
    ended_ = true;
    native_.terminate();
}

void Runtime::on_pointer(NativeWindow window, const PointerEvent& event) {
    if (ended_) return;
    Dispatch guard(*this);
    if (Form* form = form_of(window)) form->dispatch_pointer(event);
}

void Runtime::on_timer(TimerId id) {
    if (ended_) return;
    Dispatch guard(*this);
    auto it = timers_.find(id);
    // A timer unregistered since is ignored.
    if (it != timers_.end()) it->second->fire();
}

std::intptr_t Runtime::on_message(NativeWindow window, std::uint32_t message, std::uintptr_t wparam,
                                  std::intptr_t lparam) {
    if (ended_) return 0;
    Dispatch guard(*this);
    Form* form = form_of(window);
    if (!form) return 0;
    // The procedure is copied: it may replace itself, or its window may be destroyed, while it runs.
    const WindowProc proc = form->window_proc;
    return call_window_proc(proc, window, message, wparam, lparam);
}

void Runtime::on_paint(NativeWindow window, Canvas& canvas, const PixelRect& dirty) {
    if (ended_) return;
    Dispatch guard(*this);
    if (Form* form = form_of(window)) form->paint(canvas, dirty);
}

void Runtime::on_screens_changed() {
    if (ended_) return;
    Dispatch guard(*this);
    // Each window that asks is told; one may unload another while it is told, so the windows are
    // looked up again by their native handle before each is told.
    std::vector<NativeWindow> windows;
    for (const auto& [window, form] : live_forms_) windows.push_back(window);
    for (NativeWindow window : windows)
        if (Form* form = form_of(window); form && form->on_screens_changed) form->on_screens_changed();
}

}  // namespace rc::platform
