#pragma once
// The Linux desktop backend on Qt 6 Widgets.
//
// Implements, on a Wayland compositor with the layer shell: the program's windows as overlays
// (overlay_windows.h): above every window, or under them all while out of the top, placed where the
// program puts them, the knob and the hover bar right above the clock; the pointer's position only
// while it is over one of them (a Wayland program learns no more).
// Elsewhere: one frameless tool window (no task-bar entry) per native window, drawn and cut to its
// outline at the screen's scale (native_widget.h: on X11 with the shape extension in device pixels
// and transparent corners, elsewhere with QWidget::setMask), switched into and out of the stay-on-top layer at run time,
// never asking for the user's attention (platform/x11/window_state.h); on X11 a window made as another's
// companion (the knob and the hover bar of the clock) goes without the window manager, seen only
// where its owner is, right above it (platform/x11/companion_stack.h); a window shown again comes to the
// workspace the user is on;
// painting through a QPainter canvas, only where invalidated; pointer input with moves without a
// button; plain one-shot and repeating timers; the notification icon through QSystemTrayIcon, its
// menu exported where the notification area is a D-Bus host (tray_icon.h); the popup menu, the
// file dialogs and message boxes; a sound's file played through QSoundEffect; pictures through Qt's image readers; the local time from the system clock (so a
// faked clock, libfaketime, works).
//
// Leaves out, and why:
// - short path names: Linux has none; an existing path is its own short form.
// - the caption animation into the notification area: it does nothing. The window is hidden right
//   after it, X desktops draw no such animation, and Windows itself no longer shows it with desktop
//   composition on; a fade would only hold up the hide.
// - the foreground window of another program: Qt sees only this program's windows; the answer
//   is this program's active window (a dialog of it included), or 0.
// - pointer capture: Qt grabs the pointer for the window that took the press until the release,
//   which is every capture the program asks for.
// Missing capabilities: the clock runs on and says so once where a user would look. No
// notification area: a note on the screen and on stderr, and the icon turns up if a tray starts
// later. No sound device: a line on stderr. No shape extension: a line on stderr; the windows
// show round only under a compositor. No window manager: nothing is said; windows are then
// raised when shown but not kept above later ones.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/native.h"
#include "platform/qt/overlay_windows.h"
#include "platform/qt/sound_player.h"
#include "platform/qt/timer_host.h"
#include "platform/qt/tray_icon.h"
#include "platform/x11/window_state.h"

class QWidget;

namespace rc::platform::qt {

class NativeWidget;

class QtNative final : public Native {
public:
    // Where the clock's windows are to be overlays: the program's own two connections to a Wayland
    // compositor with the layer shell (overlay_windows.h); null for Qt's own windows.
    explicit QtNative(std::unique_ptr<wayland::Display> overlay_input = nullptr,
                      std::unique_ptr<wayland::Display> overlay_pictures = nullptr);
    ~QtNative() override;
    QtNative(const QtNative&) = delete;
    QtNative& operator=(const QtNative&) = delete;

    void set_sink(NativeSink* sink) override { sink_ = sink; }
    NativeWindow create_window(const std::string& name, NativeWindow owner) override;
    void destroy_window(NativeWindow window) override;
    void set_window_rect(NativeWindow window, const PixelRect& rect) override;
    void show_window(NativeWindow window, bool visible) override;
    void set_window_region(NativeWindow window, const WindowRegion& region) override;
    void set_topmost(NativeWindow window, bool topmost) override;
    void invalidate(NativeWindow window, const std::vector<PixelRect>& rects) override;
    void capture_pointer(NativeWindow, bool) override {}
    void start_timer(TimerId id, int interval_ms, bool repeating) override;
    void stop_timer(TimerId id) override;
    // Qt's precise timers may fire up to a millisecond early.
    int timer_slack_ms() const override { return 5; }
    std::int64_t wall_clock_ms() override;
    std::optional<PixelPoint> cursor_position() override;
    bool add_tray_icon(const TrayIcon& icon) override;
    void delete_tray_icon(NativeWindow window, std::uintptr_t id) override;
    void animate_caption(NativeWindow, bool) override {}
    std::optional<int> popup_menu(NativeWindow owner, const MenuEntry& root, PixelPoint at) override;
    void play_sound(const SoundRequest& sound) override { sound_.play(sound.file); }
    std::size_t short_path_name(const std::string& path, std::string& buffer) override;
    bool file_dialog(FileDialogKind kind, FileDialogRecord& record) override;
    void message_box(const std::string& text, const std::string& title, int style) override;
    [[noreturn]] void terminate() override;
    void quit() override;
    LocalTime local_time() override;
    std::string program_folder() override;
    std::string user_folder() override;
    bool folder_writable(const std::string& folder) override;
    char path_separator() override { return '/'; }
    std::uintptr_t instance_handle() override;
    NativeWindow foreground_window() override;
    bool owns_window(NativeWindow window) override { return widget(window) != nullptr; }
    std::optional<Picture> load_picture(const std::string& path) override;
    PixelRect screen_rect() override;
    std::vector<PixelRect> screens() override;
    std::string to_system_codepage(const std::string& utf8) override { return utf8; }
    std::string from_system_codepage(const std::string& bytes) override { return bytes; }

private:
    // Any window of this program the interface can name: its own windows, and the dialogs that
    // foreground_window() has handed out.
    QWidget* widget(NativeWindow window) const;
    void tell_no_tray_once(NativeWindow near);
    // Hands an event to the program; what its handlers changed is drawn when it returns.
    template <class Deliver>
    void deliver(Deliver&& to_sink);
    // Draws what handlers changed and is not drawn yet: after an event, and before a modal loop,
    // which would otherwise keep the changes made before it off the screen.
    void draw_changes();
    // Tells the program of a screen added, removed or changed in size or place.
    void watch_screens();
    void keep_dialog_on_top();
    // A change to an overlay made outside an event is drawn once the event loop comes back.
    void draw_overlays_later();

    NativeSink* sink_ = nullptr;
    std::unique_ptr<OverlayWindows> overlay_;  // the clock's windows where they are overlays
    int delivering_ = 0;  // events being handled, nested in modal loops
    std::map<NativeWindow, NativeWidget*> windows_;  // owned; deleted with deleteLater
    std::map<NativeWindow, QPointer<QWidget>> dialogs_;
    NativeWindow next_window_ = 0x1000;
    TimerHost timers_;
    x11::WindowState x11_;
    std::set<NativeWindow> topmost_;  // in the layer above the others
    TrayIcons tray_;
    bool told_no_tray_ = false;
    bool told_no_shape_ = false;
    SoundPlayer sound_;
    QObject screen_watch_;  // the screens' signals end with it
};

}  // namespace rc::platform::qt
