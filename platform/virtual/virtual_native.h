#pragma once
// The virtual backend: a deterministic stand-in for a desktop, used by the tests and the simulator.
//
// Implements: windows on one virtual screen in z-order (a topmost layer above the others), each
// with its region and a framebuffer that is repainted where invalidated; a virtual pointer whose
// events go to the capturing window or else to the topmost visible window whose region holds it;
// timers on a virtual clock that runs only when told to; the wall clock as that virtual clock plus
// an offset that can jump; notification icons, popup menus, file dialogs and message boxes whose
// answers are queued in advance and which are all recorded; multimedia commands recorded as text;
// real picture files read from disk (BMP, JPEG, PNG, GIF, TGA); a program folder and a user's
// folder on the real disk, the program folder writable or not as the test says.
// Leaves out: text drawing (labels show their boxes, not their captions) and sound output.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/native.h"

namespace rc::platform {

class VirtualNative final : public Native {
public:
    struct Window {
        std::string name;
        NativeWindow owner = 0;           // the window it is a companion of, 0 for none
        PixelRect rect;
        bool visible = false;
        bool topmost = false;
        bool other_program = false;       // not this program's: it gets no events and no paints
        std::optional<WindowRegion> region;
        Picture frame;                    // what the window shows, repainted where invalidated
        std::vector<PixelRect> dirty;     // waiting to be repainted
    };
    struct TrayEntry {
        NativeWindow window;
        std::uintptr_t id;
        std::uint32_t callback_message;
        std::string tip;
    };
    struct MessageBoxShown {
        std::string text;
        std::string title;
        int style;
    };

    VirtualNative();

    // Set-up and driving.
    // The screen's size, and where it stands among the desktop's coordinates (a monitor left of or
    // above the primary one has negative ones).
    void set_screen(int width, int height, int left = 0, int top = 0) {
        screen_ = {left, top, left + width, top + height};
    }
    // The screen takes a new size while the program runs (a resolution change), and the program is
    // told, as a desktop tells it.
    void change_screen(int width, int height);
    void set_program_folder(std::string folder) { folder_ = std::move(folder); }
    // The program folder as a system-wide install has it: nothing can be made in it, even where the
    // real folder behind it would let the tests' user write.
    void set_program_folder_read_only(bool read_only) { folder_read_only_ = read_only; }
    void set_user_folder(std::string folder) { user_folder_ = std::move(folder); }
    // Makes the wall clock read this local time now; no timer fires.
    void set_wall_clock(const LocalTime& time);
    // Runs virtual time: every timer that falls due fires, in time order, then pending paints run.
    void advance(std::int64_t ms);
    void pointer_move(int x, int y);
    void pointer_down(Button button);
    void pointer_up(Button button);
    void pointer_double_click(Button button);
    // A notification of the icon (the first one present).
    void tray_notify(TrayEvent event);
    // The answer for the next popup menu: an item name, or nothing to close it without a choice.
    void queue_menu_answer(std::optional<std::string> item) { menu_answers_.push_back(std::move(item)); }
    // The answer for the next file dialog: a full path, or nothing to cancel it.
    void queue_dialog_answer(std::optional<std::string> path) { dialog_answers_.push_back(std::move(path)); }
    // A visible window of another program, opened in front of every window that is not topmost.
    NativeWindow open_other_program_window(const PixelRect& rect);
    // Repaints every invalidated rectangle now.
    void paint_pending();
    // Without drawing nothing is rasterised or merged and invalidated pixels are summed as they
    // come (overlaps counted twice): the cost measured is then the program's own.
    void set_drawing(bool on) { drawing_ = on; }

    // What happened.
    const std::map<NativeWindow, Window>& windows() const { return windows_; }
    const Window* window(NativeWindow id) const;
    // Front to back: the window that would get a click first comes first.
    std::vector<NativeWindow> z_order_front_to_back() const;
    const std::vector<std::string>& sound_commands() const { return sounds_; }
    const std::vector<TrayEntry>& tray_icons() const { return tray_; }
    const std::vector<MessageBoxShown>& message_boxes() const { return messages_; }
    const std::vector<std::string>& menus_opened() const { return menus_opened_; }
    int dialogs_shown() const { return dialogs_shown_; }
    // The record the last file dialog was opened with.
    const FileDialogRecord& last_dialog() const { return last_dialog_; }
    int caption_animations() const { return animations_; }
    bool exited() const { return exited_; }
    PixelPoint pointer() const { return pointer_; }
    std::int64_t now_ms() const { return now_; }
    // Pixels repainted so far, summed over all paints.
    std::uint64_t repainted_pixels() const { return repainted_pixels_; }
    // The screen as a picture: a grey desktop with the visible windows drawn back to front.
    Picture screenshot() const;

    // Native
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
    // Virtual timers fire exactly when due.
    int timer_slack_ms() const override { return 0; }
    std::int64_t wall_clock_ms() override { return wall_offset_ + now_; }
    std::optional<PixelPoint> cursor_position() override { return pointer_; }
    bool add_tray_icon(const TrayIcon& icon) override;
    void delete_tray_icon(NativeWindow window, std::uintptr_t id) override;
    void animate_caption(NativeWindow, bool) override { ++animations_; }
    std::optional<int> popup_menu(NativeWindow owner, const MenuEntry& root, PixelPoint at) override;
    void play_sound(const SoundRequest& sound) override { sounds_.push_back(sound.command); }
    std::size_t short_path_name(const std::string& path, std::string& buffer) override;
    bool file_dialog(FileDialogKind kind, FileDialogRecord& record) override;
    void message_box(const std::string& text, const std::string& title, int style) override;
    void terminate() override { exited_ = true; }
    void quit() override { exited_ = true; }
    LocalTime local_time() override;
    std::string program_folder() override { return folder_; }
    std::string user_folder() override { return user_folder_; }
    bool folder_writable(const std::string& folder) override;
    char path_separator() override { return '/'; }
    std::uintptr_t instance_handle() override { return 0x400000; }
    NativeWindow foreground_window() override;
    bool owns_window(NativeWindow window) override;
    std::optional<Picture> load_picture(const std::string& path) override;
    PixelRect screen_rect() override { return screen_; }
    std::vector<PixelRect> screens() override { return {screen_}; }
    std::string to_system_codepage(const std::string& utf8) override { return utf8; }
    std::string from_system_codepage(const std::string& bytes) override { return bytes; }

private:
    struct PendingTimer {
        int interval;
        bool repeating;
        std::int64_t due;
        std::uint64_t order;  // start order, to break ties between timers due at the same moment
    };

    NativeWindow window_at(int x, int y) const;
    void raise(NativeWindow window);
    void pointer_event(PointerEvent::Kind kind, Button button);

    NativeSink* sink_ = nullptr;
    PixelRect screen_{0, 0, 1920, 1080};
    std::string folder_;
    bool folder_read_only_ = false;
    std::string user_folder_;
    std::int64_t now_ = 0;            // virtual monotonic milliseconds
    std::int64_t wall_offset_ = 0;    // wall-clock milliseconds (since 1970, local) at now_ == 0
    std::map<NativeWindow, Window> windows_;
    std::vector<NativeWindow> z_order_;  // back to front; topmost windows after all others
    NativeWindow next_window_ = 0x1000;
    std::map<TimerId, PendingTimer> timers_;
    std::uint64_t next_order_ = 0;
    PixelPoint pointer_{0, 0};
    NativeWindow capture_ = 0;
    std::vector<TrayEntry> tray_;
    std::deque<std::optional<std::string>> menu_answers_;
    std::deque<std::optional<std::string>> dialog_answers_;
    std::vector<std::string> menus_opened_;
    int dialogs_shown_ = 0;
    FileDialogRecord last_dialog_;
    std::vector<std::string> sounds_;
    std::vector<MessageBoxShown> messages_;
    int animations_ = 0;
    bool exited_ = false;
    std::uint64_t repainted_pixels_ = 0;
    bool drawing_ = true;
};

}  // namespace rc::platform
