#include "platform/win32/win32_native.h"

#include <windowsx.h>

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <gdiplus.h>

#include "platform/folder_probe.h"
#include "platform/win32/dpi.h"
#include "platform/win32/file_dialog.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/popup_menu.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_region.h"

namespace rc::platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"RoundClockWindow";
// The program's icon in the resources (packaging/windows/roundclock.rc).
constexpr int kIconResource = 1;
// Invalidated rectangles kept apart before they are merged into one.
constexpr std::size_t kMaxStaleRects = 16;

HWND hwnd_of(NativeWindow window) { return reinterpret_cast<HWND>(window); }
NativeWindow native_of(HWND hwnd) { return reinterpret_cast<NativeWindow>(hwnd); }

PixelRect client_rect(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.left, r.top, r.right, r.bottom};
}

void add_stale(std::vector<PixelRect>& stale, const PixelRect& rect) {
    for (const PixelRect& r : stale)
        if (intersect(r, rect) == rect) return;
    stale.push_back(rect);
    if (stale.size() > kMaxStaleRects) {
        PixelRect all = stale.front();
        for (const PixelRect& r : stale) all = unite(all, r);
        stale.assign(1, all);
    }
}

}  // namespace

Win32Native::ComApartment::ComApartment()
    : initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

Win32Native::ComApartment::~ComApartment() {
    if (initialized) CoUninitialize();
}

Win32Native::GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) token = 0;
}

Win32Native::GdiplusSession::~GdiplusSession() {
    if (token) Gdiplus::GdiplusShutdown(token);
}

Win32Native::Win32Native(HINSTANCE instance) : instance_(instance) {
    ask_for_dpi_awareness();
    mapping_.scale = double(system_dpi()) / kStandardDpi;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Win32Native::window_proc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(kIconResource));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
    taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
    close_request_ = RegisterWindowMessageW(kCloseRequestMessage);
    // A message-only window carries the timers, so they outlive every window of the program.
    timer_window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, this);
    timers_ = Timers(timer_window_);
}

Win32Native::~Win32Native() {
    tray_.remove_all();
    while (!windows_.empty()) destroy_window(native_of(windows_.begin()->first));
    if (timer_window_) DestroyWindow(timer_window_);
    UnregisterClassW(kWindowClass, instance_);
}

LRESULT CALLBACK Win32Native::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Native*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->handle(hwnd, message, wparam, lparam) : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT Win32Native::handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd == timer_window_) {
        if (message == WM_TIMER) {
            if (timers_.tick(TimerId(wparam)) && sink_) sink_->on_timer(TimerId(wparam));
            return 0;
        }
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    auto state = windows_.find(hwnd);
    if (state == windows_.end()) return DefWindowProcW(hwnd, message, wparam, lparam);

    using Kind = PointerEvent::Kind;
    switch (message) {
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the back buffer covers every pixel
    case WM_MOUSEMOVE: pointer(hwnd, Kind::Move, Button::Left, lparam); return 0;
    case WM_LBUTTONDOWN: pointer(hwnd, Kind::Down, Button::Left, lparam); return 0;
    case WM_LBUTTONUP: pointer(hwnd, Kind::Up, Button::Left, lparam); return 0;
    case WM_LBUTTONDBLCLK: pointer(hwnd, Kind::DoubleClick, Button::Left, lparam); return 0;
    case WM_RBUTTONDOWN: pointer(hwnd, Kind::Down, Button::Right, lparam); return 0;
    case WM_RBUTTONUP: pointer(hwnd, Kind::Up, Button::Right, lparam); return 0;
    case WM_RBUTTONDBLCLK: pointer(hwnd, Kind::DoubleClick, Button::Right, lparam); return 0;
    case WM_MBUTTONDOWN: pointer(hwnd, Kind::Down, Button::Middle, lparam); return 0;
    case WM_MBUTTONUP: pointer(hwnd, Kind::Up, Button::Middle, lparam); return 0;
    case WM_MBUTTONDBLCLK: pointer(hwnd, Kind::DoubleClick, Button::Middle, lparam); return 0;
    case WM_CLOSE:
        return 0;  // see the header: only the program's own command ends it
    case WM_DPICHANGED:
        rescale(hwnd, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    case WM_DISPLAYCHANGE:
        // Every top-level window hears it; the program's answer does not depend on how often.
        if (sink_) sink_->on_screens_changed();
        return 0;
    default:
        break;
    }
    if (message == taskbar_created_ && taskbar_created_ != 0) {
        tray_.add_again();
        return 0;
    }
    if (message == close_request_ && close_request_ != 0) {
        if (on_close_request) on_close_request();
        return 0;
    }
    // Messages in the application's own ranges (the notification icon's callback among them) belong
    // to the program's window procedure.
    if (message >= WM_USER && message < 0xC000 && sink_) {
        const std::uintptr_t w = tray_.full_id(hwnd, std::uintptr_t(wparam));
        return LRESULT(sink_->on_message(native_of(hwnd), message, w, std::intptr_t(lparam)));
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Win32Native::pointer(HWND hwnd, PointerEvent::Kind kind, Button button, LPARAM lparam) {
    // Signed: under capture the pointer may be left of or above the window.
    if (sink_)
        sink_->on_pointer(native_of(hwnd), {kind, button, window_pixel_at(GET_X_LPARAM(lparam), mapping_.scale),
                                            window_pixel_at(GET_Y_LPARAM(lparam), mapping_.scale)});
}

void Win32Native::paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (const std::shared_ptr<BackBuffer> buffer = bring_up_to_date(hwnd)) {
        const RECT& p = ps.rcPaint;
        BitBlt(dc, p.left, p.top, p.right - p.left, p.bottom - p.top, buffer->dc(), p.left, p.top, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

std::shared_ptr<BackBuffer> Win32Native::bring_up_to_date(HWND hwnd) {
    // The window's state is looked up anew after every paint handler: one may unload the window.
    auto state = windows_.find(hwnd);
    if (state == windows_.end()) return nullptr;
    const PixelRect client = client_rect(hwnd);
    std::shared_ptr<BackBuffer> buffer = state->second.buffer;
    if (buffer->fit(client.width(), client.height())) state->second.stale.assign(1, client);
    if (!buffer->dc()) return nullptr;
    std::vector<PixelRect> stale;
    stale.swap(state->second.stale);
    for (const PixelRect& r : stale) {
        const PixelRect area = intersect(r, client);
        if (area.empty()) continue;
        {
            GdiCanvas canvas(buffer->dc(), area, mapping_.scale);
            canvas.clear();
            if (sink_) sink_->on_paint(native_of(hwnd), canvas, window_reach(area, mapping_.scale));
        }
        if (!windows_.contains(hwnd)) return nullptr;
    }
    return buffer;
}

// The owner is not made the window's owner here: the program keeps its companions above the clock
// itself (it makes both topmost together), and an owned window would change how Windows hides and
// stacks it.
NativeWindow Win32Native::create_window(const std::string& name, NativeWindow /*owner*/) {
    // The name is the window's text: never shown on a borderless window, but it tells the program's
    // windows apart in window lists and for automation.
    const std::wstring text = widen(name);
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, text.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                instance_, this);
    if (!hwnd) return 0;
    // The first window tells the density the program starts at: that of the monitor it opens on. Once
    // the density has changed, the windows made later follow it.
    if (windows_.empty() && !density_changed_) mapping_.scale = double(window_dpi(hwnd)) / kStandardDpi;
    windows_.try_emplace(hwnd);
    return native_of(hwnd);
}

void Win32Native::destroy_window(NativeWindow window) {
    HWND hwnd = hwnd_of(window);
    DestroyWindow(hwnd);
    windows_.erase(hwnd);
}

void Win32Native::set_window_rect(NativeWindow window, const PixelRect& rect) {
    auto state = windows_.find(hwnd_of(window));
    if (state == windows_.end()) return;
    state->second.rect = rect;
    place(state->first, state->second);
}

void Win32Native::place(HWND hwnd, const WindowState& state) {
    const PixelRect r = mapping_.window_on_screen(state.rect);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Native::apply_region(HWND hwnd, const WindowState& state) {
    if (!state.region) return;
    HRGN rgn = build_region(*state.region, mapping_.scale);
    if (!SetWindowRgn(hwnd, rgn, TRUE)) DeleteObject(rgn);
}

void Win32Native::rescale(HWND hwnd, UINT dpi, const RECT& suggested) {
    const double scale = double(dpi ? dpi : kStandardDpi) / kStandardDpi;
    const auto moved = windows_.find(hwnd);
    if (scale == mapping_.scale || moved == windows_.end()) return;
    // The program keeps its windows' coordinates, so the mapping changes instead: the window that
    // crossed to the other monitor goes where the system puts it, so that it stays on the monitor
    // whose density it now has, and the others keep their places around it as the clock's parts.
    mapping_ = mapping_.rescaled(scale, moved->second.rect, {suggested.left, suggested.top});
    density_changed_ = true;
    for (auto& [window, state] : windows_) {
        place(window, state);
        apply_region(window, state);
        state.stale.assign(1, client_rect(window));
        InvalidateRect(window, nullptr, FALSE);
    }
}

void Win32Native::show_window(NativeWindow window, bool visible) {
    // Never activated: the clock, its knob and its button bar take no keyboard input, and showing
    // them must not take the focus from the user's work.
    ShowWindow(hwnd_of(window), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void Win32Native::set_window_region(NativeWindow window, const WindowRegion& region) {
    auto state = windows_.find(hwnd_of(window));
    if (state == windows_.end()) return;
    state->second.region = region;
    apply_region(state->first, state->second);
}

void Win32Native::set_topmost(NativeWindow window, bool topmost) {
    // Into the layer not activated, for the same reason as show_window: the pointer tracking raises
    // the knob often. Out of it a shown window is activated, unless a shown window of the program
    // already is (the clock just double-clicked, whose knob must stay a plain companion): under
    // Wine a window never activated is left to no window manager, and Wine raises such a window
    // but never lowers it, so the file dialog or the message box opened after a menu command
    // would open behind the clock.
    HWND hwnd = hwnd_of(window);
    HWND front = GetForegroundWindow();
    const bool ours_in_front = windows_.count(front) != 0 && IsWindowVisible(front);
    const bool activate = !topmost && IsWindowVisible(hwnd) && !ours_in_front;
    SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE));
}

void Win32Native::invalidate(NativeWindow window, const std::vector<PixelRect>& rects) {
    HWND hwnd = hwnd_of(window);
    auto state = windows_.find(hwnd);
    if (state == windows_.end()) return;
    for (const PixelRect& rect : rects) {
        const PixelRect area = intersect(device_reach(rect, mapping_.scale), client_rect(hwnd));
        if (area.empty()) continue;
        add_stale(state->second.stale, area);
        const RECT r{area.left, area.top, area.right, area.bottom};
        InvalidateRect(hwnd, &r, FALSE);
    }
}

void Win32Native::capture_pointer(NativeWindow window, bool capture) {
    if (capture) SetCapture(hwnd_of(window));
    else if (GetCapture() == hwnd_of(window)) ReleaseCapture();
}

void Win32Native::start_timer(TimerId id, int interval_ms, bool repeating) { timers_.start(id, interval_ms, repeating); }

std::int64_t Win32Native::wall_clock_ms() {
    // The local clock, read as local_time() reads it.
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ticks;
    SystemTimeToFileTime(&now, &ticks);
    return std::int64_t((std::uint64_t(ticks.dwHighDateTime) << 32) | ticks.dwLowDateTime) / 10000;
}

void Win32Native::stop_timer(TimerId id) { timers_.stop(id); }

std::optional<PixelPoint> Win32Native::cursor_position() {
    POINT p;
    if (!GetCursorPos(&p)) return std::nullopt;
    return mapping_.to_program({p.x, p.y});
}

bool Win32Native::add_tray_icon(const TrayIcon& icon) {
    return tray_.add(icon, small_icon_size(UINT(std::lround(mapping_.scale * kStandardDpi))));
}

void Win32Native::delete_tray_icon(NativeWindow window, std::uintptr_t id) { tray_.remove(hwnd_of(window), id); }

void Win32Native::animate_caption(NativeWindow window, bool into_tray) {
    win32::animate_caption(hwnd_of(window), into_tray);
}

std::optional<int> Win32Native::popup_menu(NativeWindow owner, const MenuEntry& root, PixelPoint at) {
    return track_popup_menu(hwnd_of(owner), root, mapping_.to_device(at));
}

void Win32Native::play_sound(const SoundRequest& sound) { sound_.execute(sound.command); }

std::size_t Win32Native::short_path_name(const std::string& path, std::string& buffer) {
    return win32::short_path_name(path, buffer);
}

bool Win32Native::file_dialog(FileDialogKind kind, FileDialogRecord& record) { return run_file_dialog(kind, record); }

void Win32Native::message_box(const std::string& text, const std::string& title, int style) {
    const std::wstring wide_text = widen(text), wide_title = widen(title);
    MessageBoxW(nullptr, wide_text.c_str(), wide_title.c_str(), UINT(style));
}

void Win32Native::terminate() {
    // The shell would keep showing an icon of a process that is gone until the pointer passes over it.
    tray_.remove_all();
    ExitProcess(0);
}

void Win32Native::quit() { PostQuitMessage(0); }

LocalTime Win32Native::local_time() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::string Win32Native::program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);  // cut short: long paths need a larger buffer
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

// The roaming application data folder: it follows the user to other machines of a domain, as a
// small settings file should.
std::string Win32Native::user_folder() {
    wchar_t path[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    return narrow(std::wstring(path) + L"\\RoundClock");
}

bool Win32Native::folder_writable(const std::string& folder) { return can_create_file_in(folder); }

NativeWindow Win32Native::foreground_window() { return native_of(GetForegroundWindow()); }

bool Win32Native::owns_window(NativeWindow window) {
    // The file dialog and message boxes are this process's windows too, though not in windows_.
    DWORD process = 0;
    return window && GetWindowThreadProcessId(hwnd_of(window), &process) && process == GetCurrentProcessId();
}

std::optional<Picture> Win32Native::load_picture(const std::string& path) { return pictures_.load(path); }

PixelRect Win32Native::screen_rect() {
    return mapping_.screen_in_program({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

std::vector<PixelRect> Win32Native::screens() {
    std::vector<PixelRect> all;
    const auto add = [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
            const RECT& r = info.rcMonitor;
            reinterpret_cast<std::vector<PixelRect>*>(list)->push_back({r.left, r.top, r.right, r.bottom});
        }
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&all));
    for (PixelRect& r : all) r = mapping_.screen_in_program(r);
    if (all.empty()) all.push_back(screen_rect());
    return all;
}

std::string Win32Native::to_system_codepage(const std::string& utf8) { return to_ansi(utf8); }

std::string Win32Native::from_system_codepage(const std::string& bytes) { return from_ansi(bytes); }

}  // namespace rc::platform::win32
