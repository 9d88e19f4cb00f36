#include "platform/win32/single_instance.h"

namespace rc::platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"RoundClock.LaterStart";
constexpr UINT kShowRequest = WM_APP + 1;
constexpr LRESULT kShown = 1;  // the answer of a clock that has shown itself
// How long a later start waits for the clock that holds the name before it takes that clock's place.
// Long enough for a clock on a loaded machine to get to its message loop, short enough that a user
// who starts the clock again still gets one.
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
        const DWORD waited = GetTickCount() - start;
        if (ask_running_to_show(waited < kAnswerWaitMs ? kAnswerWaitMs - waited : 0)) {
            CloseHandle(mutex_);
            mutex_ = nullptr;
            return false;
        }
        // One that has not answered in all this time is taken over. This start keeps its handle, so
        // the name lives on with it after the silent clock ends.
        if (GetTickCount() - start >= kAnswerWaitMs) break;
        // The clock that holds the name is on its way to making its window, or to its end: the next
        // round finds out. Our handle would keep the name alive after that clock ends.
        CloseHandle(mutex_);
        mutex_ = nullptr;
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

bool SingleInstance::ask_running_to_show(DWORD wait_ms) {
    // Every window of that name: a clock that was taken over may still keep one beside the clock
    // that took its place. One that is hung is passed over at once, one that ends fails the call.
    for (HWND running = nullptr; (running = FindWindowExW(HWND_MESSAGE, running, kWindowClass, name_.c_str()));) {
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(running, kShowRequest, 0, 0, SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, wait_ms, &answer) &&
            LRESULT(answer) == kShown)
            return true;
    }
    return false;
}

LRESULT CALLBACK SingleInstance::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SingleInstance*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else if (message == kShowRequest) {
        auto* self = reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return self && self->on_show && self->on_show() ? kShown : 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace rc::platform::win32
