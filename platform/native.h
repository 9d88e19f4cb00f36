#pragma once
// The one narrow interface to the native services. A backend (virtual, Qt, Win32) implements
// Native; the runtime implements NativeSink and receives the backend's events through it. No
// backend header is included outside its own folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/region.h"

namespace rc::platform {

class Canvas;

using NativeWindow = std::uintptr_t;  // 0: no window
using TimerId = std::uint32_t;

enum class Button { Left, Right, Middle };

struct PointerEvent {
    enum class Kind { Move, Down, Up, DoubleClick };
    Kind kind = Kind::Move;
    Button button = Button::Left;
    int x = 0;  // window pixels
    int y = 0;
};

struct LocalTime {
    int year = 2026, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A sound to play: the file, and the multimedia command the program built for it ("Play " and the
// file's short form), which is how Windows plays a sound and what the simulator records.
struct SoundRequest {
    std::string file;
    std::string command;
};

// What the user did to a notification icon. The icon's window receives it as its callback message's
// lParam, numbered as the Windows mouse messages the program's window procedure compares against.
enum class TrayEvent : std::intptr_t {
    MouseMove = 0x200,
    LeftButtonDown = 0x201,
    LeftButtonUp = 0x202,
    LeftDoubleClick = 0x203,
    RightButtonDown = 0x204,
    RightButtonUp = 0x205,
};

struct TrayIcon {
    NativeWindow window = 0;        // receives the notifications
    std::uintptr_t id = 0;          // icon identifier, passed back as wParam
    std::uint32_t callback_message = 0;
    const Picture* icon = nullptr;  // valid for the duration of the call
    std::string tip;                // UTF-8
};

// A node of a popup menu. The backend answers with the id of the chosen leaf.
struct MenuEntry {
    int id = 0;
    std::string name;     // the program's name of the item (mnuIzgled ...)
    std::string caption;  // UTF-8
    bool checked = false;
    std::vector<MenuEntry> children;
};

enum class FileDialogKind { Open, Save };

// The file dialog's record, in the program's own terms (texts in UTF-8).
struct FileDialogRecord {
    NativeWindow owner = 0;
    std::string filter;       // "description\0pattern\0...\0\0"
    int filter_index = 1;     // 1-based
    std::string file;         // the proposed name on entry; the full path chosen on return
    int max_file = 260;       // capacity of the file buffer in characters
    std::string file_title;   // the chosen file's name without its folder, on return
    int max_file_title = 260;
    std::string initial_dir;
    std::string title;
    std::uint32_t flags = 0;
    int file_offset = 0;      // on return: position of the name within `file`
    int file_extension = 0;   // on return: position of the extension within `file`, 0 if none
    std::string default_ext;
};

// Events from the backend, on the one user-interface thread.
class NativeSink {
public:
    virtual void on_pointer(NativeWindow window, const PointerEvent& event) = 0;
    virtual void on_timer(TimerId timer) = 0;
    // A window message for the window procedure (the notification icon's callbacks arrive so).
    virtual std::intptr_t on_message(NativeWindow window, std::uint32_t message, std::uintptr_t wparam,
                                     std::intptr_t lparam) = 0;
    // Draw `dirty` (window pixels) of the window onto the canvas.
    virtual void on_paint(NativeWindow window, Canvas& canvas, const PixelRect& dirty) = 0;
    // A screen came, went, or changed its size or place: screens() answers anew.
    virtual void on_screens_changed() = 0;

protected:
    ~NativeSink() = default;
};

class Native {
public:
    virtual ~Native() = default;

    virtual void set_sink(NativeSink* sink) = 0;

    // Windows: borderless, no task-bar entry, created hidden. Geometry in screen pixels. A window
    // with an owner is a companion of that one (the knob and the hover bar of the clock): it is
    // seen only where its owner is, right above it. 0: a window of its own.
    virtual NativeWindow create_window(const std::string& name, NativeWindow owner) = 0;
    virtual void destroy_window(NativeWindow window) = 0;
    virtual void set_window_rect(NativeWindow window, const PixelRect& rect) = 0;
    virtual void show_window(NativeWindow window, bool visible) = 0;
    virtual void set_window_region(NativeWindow window, const WindowRegion& region) = 0;
    // Into (true) or out of (false) the topmost layer, at the top of that layer; never moves it.
    virtual void set_topmost(NativeWindow window, bool topmost) = 0;
    // These rectangles of the window need painting again; overlaps are allowed.
    virtual void invalidate(NativeWindow window, const std::vector<PixelRect>& rects) = 0;
    // Everything the pointer does goes to this window until released.
    virtual void capture_pointer(NativeWindow window, bool capture) = 0;

    // Timers: after start, on_timer(id) every interval until stopped (repeating), or once after the
    // interval (a one-shot, which is then stopped). Starting a running id restarts it.
    virtual void start_timer(TimerId id, int interval_ms, bool repeating) = 0;
    virtual void stop_timer(TimerId id) = 0;
    // How early this platform's timers may fire, in milliseconds: a timer aimed at a moment is aimed
    // this much after it.
    virtual int timer_slack_ms() const = 0;
    // The milliseconds of the wall clock that local_time() reads, from any fixed origin: what counts
    // is where its seconds begin, and a faked or virtual clock moves both alike.
    virtual std::int64_t wall_clock_ms() = 0;

    // The pointer's position in screen pixels; nothing when the platform cannot tell.
    virtual std::optional<PixelPoint> cursor_position() = 0;

    // The notification area. add returns false where there is none.
    virtual bool add_tray_icon(const TrayIcon& icon) = 0;
    virtual void delete_tray_icon(NativeWindow window, std::uintptr_t id) = 0;
    // The caption animation between a window and the notification area, either way.
    virtual void animate_caption(NativeWindow window, bool into_tray) = 0;

    // A modal popup menu at a screen point; the chosen leaf's id, or nothing.
    virtual std::optional<int> popup_menu(NativeWindow owner, const MenuEntry& root, PixelPoint at) = 0;

    // Starts the sound and returns at once while it plays on; a backend plays the file or carries out
    // the command, whichever its platform offers. Trouble is the backend's to report, never the caller's.
    virtual void play_sound(const SoundRequest& sound) = 0;
    // The short form of an existing path, written to `buffer` as the Windows call does: returns its
    // length, or the size needed when `buffer` is too small, or 0 when there is none.
    virtual std::size_t short_path_name(const std::string& path, std::string& buffer) = 0;

    // The common open/save dialog; false when it ended without a file.
    virtual bool file_dialog(FileDialogKind kind, FileDialogRecord& record) = 0;
    // A message box; returns when the user closed it.
    virtual void message_box(const std::string& text, const std::string& title, int style) = 0;
    // End the program now, running nothing else.
    virtual void terminate() = 0;
    // The last window is gone: leave the event loop.
    virtual void quit() = 0;

    virtual LocalTime local_time() = 0;
    virtual std::string program_folder() = 0;  // without a trailing separator, UTF-8
    // This user's own folder for the program's files (Linux: $XDG_CONFIG_HOME/RoundClock, else
    // ~/.config/RoundClock; Windows: %APPDATA%\RoundClock), UTF-8, without a trailing separator. It
    // may not exist yet; empty where the platform knows no such folder.
    virtual std::string user_folder() = 0;
    // Whether a new file can be made in this folder now.
    virtual bool folder_writable(const std::string& folder) = 0;
    virtual char path_separator() = 0;
    virtual std::uintptr_t instance_handle() = 0;
    virtual NativeWindow foreground_window() = 0;
    // Whether the window belongs to this program (one of its windows or a dialog it opened) rather
    // than to another program.
    virtual bool owns_window(NativeWindow window) = 0;
    virtual std::optional<Picture> load_picture(const std::string& path) = 0;
    // The primary screen, in screen pixels.
    virtual PixelRect screen_rect() = 0;
    // Every screen, the primary among them, in screen pixels.
    virtual std::vector<PixelRect> screens() = 0;

    // The settings file is text in the system code page; the program keeps text in UTF-8.
    virtual std::string to_system_codepage(const std::string& utf8) = 0;
    virtual std::string from_system_codepage(const std::string& bytes) = 0;
};

}  // namespace rc::platform
