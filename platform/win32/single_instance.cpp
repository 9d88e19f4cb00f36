#include "platform/win32/single_instance.h"

namespace rc::platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"RoundClock.LaterStart";
constexpr UINT kShowRequest = WM_APP + 1;
// How long a later start keeps asking a clock that holds the name but has no window yet.
constexpr DWORD kAnswerWaitMs = 10000;

// "Local\RoundClock-<user>": kernel object names allow any character but the backslash.
std::wstring name_for_this_user() {
    wchar_t user[257] = L"";
    DWORD size = 257;
    if (!GetUserNameW(user, &size)) user[0] = L'\0';
    std::wstring name = L"Local\\RoundClock-";
    for (const wchar_t* c = user; *c; ++c) name += *c == L'\\' ? L'_' : *c;
    return name;
}

}  // namespace

SingleInstance::SingleInstance(HINSTANCE instance) : instance_(instance), name_(name_for_this_user()) {}

SingleInstance::~SingleInstance() {
    if (window_) DestroyWindow(window_);
    if (mutex_) CloseHandle(mutex_);
}

bool SingleInstance::claim() {
    const DWORD start = GetTickCount();
    for (;;) {
        mutex_ = CreateMutexW(nullptr, FALSE, name_.c_str());
        if (!mutex_) return true;  // cannot tell: a second clock is better than none
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
        // Our handle would keep the name alive after the running clock ends.
        CloseHandle(mutex_);
        mutex_ = nullptr;
        if (ask_running_to_show()) return false;
        // The clock that holds the name is on its way to making its window, or to its end; either
        // way the next round finds out. One that never answers is left alone.
        if (GetTickCount() - start > kAnswerWaitMs) return false;
        Sleep(100);
    }
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance_;
    window_class.lpszClassName = kWindowClass;
    RegisterClassExW(&window_class);
    window_ = CreateWindowExW(0, kWindowClass, name_.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, this);
    return true;
}

bool SingleInstance::ask_running_to_show() {
    HWND running = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, name_.c_str());
    return running && PostMessageW(running, kShowRequest, 0, 0);
}

LRESULT CALLBACK SingleInstance::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SingleInstance*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else if (message == kShowRequest) {
        auto* self = reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && self->on_show) self->on_show();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace rc::platform::win32
