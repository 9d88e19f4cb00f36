#pragma once
// One clock per user on Windows. The first start owns a named mutex, its name made of the user's
// name, and a message-only window that carries the same name; a later start finds the mutex taken,
// posts that window a request to show the clock, and ends. Windows closes the mutex with the
// process that held it, so a crash leaves nothing that stops the next start.
//
// Leaves out: the "Local\" name is per logon session, so a user logged on twice (fast user
// switching, a remote session beside the console) gets one clock in each, as each desktop wants.
#include <windows.h>

#include <functional>
#include <string>

namespace rc::platform::win32 {

class SingleInstance {
public:
    explicit SingleInstance(HINSTANCE instance);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this start is to run the clock: no clock of this user runs (or the one that ran has
    // just ended), and later starts are heard through on_show from now on. False when the running
    // clock was asked to show itself, or holds on without a window; this start then ends.
    bool claim();

    std::function<void()> on_show;

private:
    bool ask_running_to_show();
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HINSTANCE instance_;
    std::wstring name_;
    HANDLE mutex_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace rc::platform::win32
