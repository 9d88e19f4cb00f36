#pragma once
// One clock per user on Windows. The first start owns a named mutex, its name made of the user's
// name, and a message-only window that carries the same name. A later start finds the mutex taken,
// sends that window a request to show the clock, and ends once the window answers that it has. A
// clock on its way out answers no, and one that ends fails the call: the later start then tries the
// mutex again and becomes the clock. One that gives no answer for ten seconds (hung) is taken over:
// the later start makes its own window and runs. Windows closes the mutex with the process that
// held it, so a crash leaves nothing that stops the next start.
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
    // ended, or does not answer), and later starts are heard through on_show from now on. False
    // when the running clock has answered that it showed itself; this start then ends.
    bool claim();

    // A later start asks for the clock; true when it was shown. False tells the later start that
    // there is no clock here to show (this one is closing), and it takes over.
    std::function<bool()> on_show;

private:
    bool ask_running_to_show(DWORD wait_ms);
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HINSTANCE instance_;
    std::wstring name_;
    HANDLE mutex_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace rc::platform::win32
