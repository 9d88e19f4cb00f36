#pragma once
// The window-and-control runtime: the program's side of the native interface. It knows which
// native window and timer belongs to which window object, routes the backend's events to them,
// runs popup menus and ends the program when its last window is gone.
//
// Handlers may destroy windows, their own included (the menu's reload destroys the clock while the
// clock's window procedure is on the stack). Such windows are retired, not freed: they are freed
// only once the outermost event has been handled, so no handler ever runs on freed memory.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/native.h"

namespace rc::platform {

class Runtime final : public NativeSink {
public:
    explicit Runtime(Native& native);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Native& native() const { return native_; }

    // Window and timer registry, kept by Form and Timer themselves.
    void attach(Form& form);
    void detach(Form& form);
    Form* form_of(NativeWindow window) const;
    TimerId register_timer(Timer& timer);
    void unregister_timer(TimerId id);

    // Hands a destroyed window over to be freed once no handler can be running any more.
    void retire(std::unique_ptr<Form> form);

    // Opens `root`'s items as a modal popup menu; the chosen item's handler has run when this returns.
    void popup_menu(Form& owner, MenuItem& root, PixelPoint at);

    // Installs `proc` as the window's procedure and returns the one it replaces.
    WindowProc set_window_proc(NativeWindow window, WindowProc proc);
    static std::intptr_t call_window_proc(const WindowProc& proc, NativeWindow window, std::uint32_t message,
                                          std::uintptr_t wparam, std::intptr_t lparam);

    // The program's only fatal path: show the message, then end at once.
    void fatal(const std::string& text, const std::string& title, int style);
    bool ended() const { return ended_; }

    // Whether any window has been loaded and all are gone again.
    bool finished() const { return started_ && live_forms_.empty(); }

    // NativeSink
    void on_pointer(NativeWindow window, const PointerEvent& event) override;
    void on_timer(TimerId timer) override;
    std::intptr_t on_message(NativeWindow window, std::uint32_t message, std::uintptr_t wparam,
                             std::intptr_t lparam) override;
    void on_paint(NativeWindow window, Canvas& canvas, const PixelRect& dirty) override;
    void on_screens_changed() override;

    // Every entry from the backend into the program runs inside one of these.
    class Dispatch {
    public:
        explicit Dispatch(Runtime& runtime);
        ~Dispatch();
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        Runtime& runtime_;
    };

private:
    void settle();

    Native& native_;
    std::map<NativeWindow, Form*> live_forms_;
    std::map<TimerId, Timer*> timers_;
    TimerId next_timer_ = 1;
    std::vector<std::unique_ptr<Form>> retired_;
    int depth_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace rc::platform
