#pragma once
// The virtual backend with a ledger kept beside it: which native timers are armed and since when,
// and every sound command with the virtual moment it was given. The backend itself records sounds
// without their time and keeps its timers to itself; the soak needs both to say when a sound
// should have come and whether anything piles up.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/native.h"
#include "platform/virtual/virtual_native.h"

namespace rc::soak {

struct TimedSound {
    std::int64_t at;  // virtual milliseconds
    std::string command;
};

class RecordingNative final : public platform::Native {
public:
    explicit RecordingNative(platform::VirtualNative& inner) : inner_(inner) {}

    platform::VirtualNative& inner() const { return inner_; }
    // Armed timers and the virtual moment each was (re)started.
    const std::map<platform::TimerId, std::int64_t>& armed_timers() const { return armed_; }
    // Sound commands given since the last call, oldest first.
    std::vector<TimedSound> take_sounds();
    // With painting off, repaint requests are dropped: a soak looks at timers and sounds, and
    // drawing every second's hands would take most of its time. Turning it on repaints every
    // window whole, so that what is drawn next starts from a true picture.
    void set_painting(bool on);

    void set_sink(platform::NativeSink* sink) override { inner_.set_sink(sink); }
    platform::NativeWindow create_window(const std::string& name, platform::NativeWindow owner) override {
        return inner_.create_window(name, owner);
    }
    void destroy_window(platform::NativeWindow window) override { inner_.destroy_window(window); }
    void set_window_rect(platform::NativeWindow window, const platform::PixelRect& rect) override {
        inner_.set_window_rect(window, rect);
    }
    void show_window(platform::NativeWindow window, bool visible) override { inner_.show_window(window, visible); }
    void set_window_region(platform::NativeWindow window, const platform::WindowRegion& region) override {
        inner_.set_window_region(window, region);
    }
    void set_topmost(platform::NativeWindow window, bool topmost) override { inner_.set_topmost(window, topmost); }
    void invalidate(platform::NativeWindow window, const std::vector<platform::PixelRect>& rects) override {
        if (painting_) inner_.invalidate(window, rects);
    }
    void capture_pointer(platform::NativeWindow window, bool capture) override {
        inner_.capture_pointer(window, capture);
    }
    void start_timer(platform::TimerId id, int interval_ms, bool repeating) override;
    void stop_timer(platform::TimerId id) override;
    int timer_slack_ms() const override { return inner_.timer_slack_ms(); }
    std::int64_t wall_clock_ms() override { return inner_.wall_clock_ms(); }
    std::optional<platform::PixelPoint> cursor_position() override { return inner_.cursor_position(); }
    bool add_tray_icon(const platform::TrayIcon& icon) override { return inner_.add_tray_icon(icon); }
    void delete_tray_icon(platform::NativeWindow window, std::uintptr_t id) override {
        inner_.delete_tray_icon(window, id);
    }
    void animate_caption(platform::NativeWindow window, bool into_tray) override {
        inner_.animate_caption(window, into_tray);
    }
    std::optional<int> popup_menu(platform::NativeWindow owner, const platform::MenuEntry& root,
                                  platform::PixelPoint at) override {
        return inner_.popup_menu(owner, root, at);
    }
    void play_sound(const platform::SoundRequest& sound) override;
    std::size_t short_path_name(const std::string& path, std::string& buffer) override {
        return inner_.short_path_name(path, buffer);
    }
    bool file_dialog(platform::FileDialogKind kind, platform::FileDialogRecord& record) override {
        return inner_.file_dialog(kind, record);
    }
    void message_box(const std::string& text, const std::string& title, int style) override {
        inner_.message_box(text, title, style);
    }
    void terminate() override { inner_.terminate(); }
    void quit() override { inner_.quit(); }
    platform::LocalTime local_time() override { return inner_.local_time(); }
    std::string program_folder() override { return inner_.program_folder(); }
    std::string user_folder() override { return inner_.user_folder(); }
    bool folder_writable(const std::string& folder) override { return inner_.folder_writable(folder); }
    char path_separator() override { return inner_.path_separator(); }
    std::uintptr_t instance_handle() override { return inner_.instance_handle(); }
    platform::NativeWindow foreground_window() override { return inner_.foreground_window(); }
    bool owns_window(platform::NativeWindow window) override { return inner_.owns_window(window); }
    std::optional<platform::Picture> load_picture(const std::string& path) override {
        return inner_.load_picture(path);
    }
    platform::PixelRect screen_rect() override { return inner_.screen_rect(); }
    std::vector<platform::PixelRect> screens() override { return inner_.screens(); }
    std::string to_system_codepage(const std::string& utf8) override { return inner_.to_system_codepage(utf8); }
    std::string from_system_codepage(const std::string& bytes) override { return inner_.from_system_codepage(bytes); }

private:
    platform::VirtualNative& inner_;
    std::map<platform::TimerId, std::int64_t> armed_;
    std::vector<TimedSound> sounds_;
    bool painting_ = true;
};

}  // namespace rc::soak
