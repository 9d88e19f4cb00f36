#pragma once
// The Windows backend: the program's native services on the Win32 API, wide-character throughout.
//
// Implements: borderless tool windows (no task-bar button) cut by GDI regions and painted from a
// persistent back buffer with GDI+ and GDI text; pointer input with capture and double clicks;
// window timers, the clock's tick aligned to the wall-clock second; the notification icon, its
// popup menu and the caption animation; sound through the multimedia command interpreter; the
// common file dialogs; message boxes; face pictures through the Windows Imaging Component.
// High density: the program is per-monitor DPI aware. Its own unit stays the window pixel of a
// 96 dpi screen; this backend maps it to device pixels at the screen's scale (dpi / 96, fractions
// included) for window rectangles, outlines, the pointer, repaints and drawing, so a 200 % screen
// shows a clock of twice the device pixels, drawn at that density, and changes no handler.
// Leaves out: one scale per monitor at once. The whole program follows the density of the monitor
// its windows were last moved to (WM_DPICHANGED), as its windows stay together: the window that got
// the message goes where the system suggests and the others keep their places around it (Wine never
// sends the message; its test sends it). Also closing a window from outside (Alt+F4), because the
// program ends only through its own close command, which saves the settings and removes the icon;
// and every window message the program does not own, which gets the default handling.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/native.h"
#include "platform/win32/back_buffer.h"
#include "platform/win32/dpi_mapping.h"
#include "platform/win32/picture_loader.h"
#include "platform/win32/sound_player.h"
#include "platform/win32/timers.h"
#include "platform/win32/tray_icons.h"

namespace rc::platform::win32 {

class Win32Native final : public Native {
public:
    explicit Win32Native(HINSTANCE instance);
    ~Win32Native() override;
    Win32Native(const Win32Native&) = delete;
    Win32Native& operator=(const Win32Native&) = delete;

    void set_sink(NativeSink* sink) override { sink_ = sink; }
    NativeWindow create_window(const std::string& name, NativeWindow owner) override;
    void destroy_window(NativeWindow window) override;
    void set_window_rect(NativeWindow window, const PixelRect& rect) override;
    void show_window(NativeWindow window, bool visible) override;
    void set_window_region(NativeWindow window, const WindowRegion& region) override;
    void set_topmost(NativeWindow window, bool topmost) override;
    void invalidate(NativeWindow window, const std::vector<PixelRect>& rects) override;
    void capture_pointer(NativeWindow window, bool capture) override;
    void start_timer(TimerId id, int interval_ms, bool repeating) override;
    void stop_timer(TimerId id) override;
    // Window timers may come a little early.
    int timer_slack_ms() const override { return 5; }
    std::int64_t wall_clock_ms() override;
    std::optional<PixelPoint> cursor_position() override;
    bool add_tray_icon(const TrayIcon& icon) override;
    void delete_tray_icon(NativeWindow window, std::uintptr_t id) override;
    void animate_caption(NativeWindow window, bool into_tray) override;
    std::optional<int> popup_menu(NativeWindow owner, const MenuEntry& root, PixelPoint at) override;
    void play_sound(const SoundRequest& sound) override;
    std::size_t short_path_name(const std::string& path, std::string& buffer) override;
    bool file_dialog(FileDialogKind kind, FileDialogRecord& record) override;
    void message_box(const std::string& text, const std::string& title, int style) override;
    void terminate() override;
    void quit() override;
    LocalTime local_time() override;
    std::string program_folder() override;
    std::string user_folder() override;
    bool folder_writable(const std::string& folder) override;
    char path_separator() override { return '\\'; }
    std::uintptr_t instance_handle() override { return reinterpret_cast<std::uintptr_t>(instance_); }
    NativeWindow foreground_window() override;
    bool owns_window(NativeWindow window) override;
    std::optional<Picture> load_picture(const std::string& path) override;
    PixelRect screen_rect() override;
    std::vector<PixelRect> screens() override;
    std::string to_system_codepage(const std::string& utf8) override;
    std::string from_system_codepage(const std::string& bytes) override;

    // The message by which the setup asks a running clock to close before it replaces or removes
    // its files, sent to any of the program's windows (window class "RoundClockWindow").
    static constexpr wchar_t kCloseRequestMessage[] = L"RoundClock.Close";
    // Called on that request; the program closes as its own close command does.
    std::function<void()> on_close_request;

private:
    struct WindowState {
        // Shared so that a paint can keep drawing into it while a handler it runs unloads the window.
        std::shared_ptr<BackBuffer> buffer = std::make_shared<BackBuffer>();
        std::vector<PixelRect> stale;  // device pixels invalidated since the back buffer was last brought up to date
        PixelRect rect;                // window pixels, as the program placed it
        std::optional<WindowRegion> region;
    };

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HWND hwnd);
    // Draws what was invalidated into the window's back buffer; nothing when there is none, or when
    // the window went while it was drawn.
    std::shared_ptr<BackBuffer> bring_up_to_date(HWND hwnd);
    void pointer(HWND hwnd, PointerEvent::Kind kind, Button button, LPARAM lparam);
    // The screen's density changed under a window (WM_DPICHANGED): every window is sized, cut and
    // drawn again at the new scale, the one that got the message where the system suggests, the
    // others where they were around it.
    void rescale(HWND hwnd, UINT dpi, const RECT& suggested);
    void place(HWND hwnd, const WindowState& state);
    void apply_region(HWND hwnd, const WindowState& state);

    // Set up first and torn down last: everything below may hold COM or GDI+ objects.
    struct ComApartment {
        ComApartment();
        ~ComApartment();
        bool initialized;
    };
    struct GdiplusSession {
        GdiplusSession();
        ~GdiplusSession();
        ULONG_PTR token = 0;
    };

    HINSTANCE instance_;
    ComApartment com_;
    GdiplusSession gdiplus_;
    NativeSink* sink_ = nullptr;
    UINT taskbar_created_ = 0;
    UINT close_request_ = 0;
    DpiMapping mapping_;           // the program's screen coordinates on the device's screen
    bool density_changed_ = false;  // since the start, by WM_DPICHANGED
    HWND timer_window_ = nullptr;
    std::map<HWND, WindowState> windows_;
    Timers timers_{nullptr};
    TrayIcons tray_;
    SoundPlayer sound_;
    PictureLoader pictures_;
};

}  // namespace rc::platform::win32
