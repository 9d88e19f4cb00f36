/*
 * Implements Native over in-memory state that tests drive: windows in a map plus a back-to-front
 * z-order vector, a millisecond clock that moves only in advance, and queues of prepared answers.
 * Events reach the program through the NativeSink given to set_sink. After each delivered timer,
 * pointer, tray or screen-change event, paint_pending repaints dirty rectangles into each window's
 * frame through the sink's on_paint. The wall clock is the virtual clock plus wall_offset_,
 * converted to and from civil dates by days-since-1970 helpers. Once terminate or quit sets
 * exited_, advance, pointer and tray input deliver nothing more.
 */
#include "platform/virtual/virtual_native.h"

#include <algorithm>
#include <filesystem>

#include "platform/folder_probe.h"
#include "platform/path_records.h"
#include "platform/raster.h"
#include "platform/raster_canvas.h"
#include "platform/rect_union.h"
#include "platform/virtual/picture_file.h"

namespace rc::platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(int y, int m, int d) {
    // Years start in March, so February and its leap day end the year. For 1970-01-01: y=1969,
    // era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080-719468 gives 0.
    y -= m <= 2;
    // Floor division, so negative years fall in the right 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Months March to February map to 0..11, and (153*mp+2)/5 is the first day of month mp counted
    // from March 1.
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

LocalTime civil_from_ms(std::int64_t ms) {
    // Floor division keeps rest non-negative: ms=-1 gives days=-1 and rest=86399999, which is
    // 23:59:59.999 on 1969-12-31.
    std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    std::int64_t rest = ms - days * 86400000;
    LocalTime t;
    t.hour = int(rest / 3600000);
    t.minute = int(rest / 60000 % 60);
    t.second = int(rest / 1000 % 60);
    t.millisecond = int(rest % 1000);
    // Counts days from 0000-03-01, 719468 days before 1970-01-01, undoing days_from_civil.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    // The year within the era, corrected for the leap days lost at the 4, 100 and 400-year
    // boundaries.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year in the March-based count.
    t.year = int(std::int64_t(yoe) + era * 400 + (t.month <= 2));
    return t;
}

std::int64_t ms_from_civil(const LocalTime& t) {
    return days_from_civil(t.year, t.month, t.day) * 86400000 + std::int64_t(t.hour) * 3600000 +
           std::int64_t(t.minute) * 60000 + std::int64_t(t.second) * 1000 + t.millisecond;
}

// Depth-first from the root itself, returning the first entry whose name matches.
const MenuEntry* find_entry(const MenuEntry& entry, const std::string& name) {
    if (entry.name == name) return &entry;
    for (const MenuEntry& child : entry.children)
        if (const MenuEntry* found = find_entry(child, name)) return found;
    return nullptr;
}

}  // namespace

// The wall clock reads a default LocalTime at virtual time 0.
VirtualNative::VirtualNative() { set_wall_clock(LocalTime{}); }

// Only the offset moves; timers are due on now_, so none shifts.
void VirtualNative::set_wall_clock(const LocalTime& time) { wall_offset_ = ms_from_civil(time) - now_; }

LocalTime VirtualNative::local_time() { return civil_from_ms(wall_offset_ + now_); }

void VirtualNative::start_timer(TimerId id, int interval_ms, bool repeating) {
    // A zero or negative interval becomes 1 ms, so a repeating timer cannot fall due again at the
    // same instant and spin advance for ever.
    const int interval = std::max(1, interval_ms);
    // Starting an id that is already pending replaces it, so its due time starts over.
    timers_[id] = {interval, repeating, now_ + interval, next_order_++};
}

void VirtualNative::stop_timer(TimerId id) { timers_.erase(id); }

void VirtualNative::change_screen(int width, int height) {
    set_screen(width, height);
    if (sink_) sink_->on_screens_changed();
    // Whatever the sink invalidates in answer is painted before returning.
    paint_pending();
}

void VirtualNative::advance(std::int64_t ms) {
    // A negative step does nothing but fire timers already due.
    const std::int64_t end = now_ + std::max<std::int64_t>(0, ms);
    while (!exited_) {
        auto next = timers_.end();
        // Picks the earliest due timer within end; ties go to the lowest order, the one started or
        // re-armed first.
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due > end) continue;
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == timers_.end()) break;
        const TimerId id = next->first;
        // The clock jumps to the due time, so the handler sees exactly that time on both clocks.
        now_ = next->second.due;
        // Re-armed (or, a one-shot, over) before it fires, so that a handler that stops or restarts
        // it has the last word.
        PendingTimer& timer = next->second;
        if (timer.repeating) {
            // The next due time counts from this due time, not from when the handler ran, so a
            // 1000 ms timer started at 0 fires at 1000, 2000, 3000 without drift.
            timer.due = now_ + timer.interval;
            // A fresh order puts it behind timers already waiting for the same moment.
            timer.order = next_order_++;
        } else {
            timers_.erase(next);
        }
        if (sink_) sink_->on_timer(id);
        paint_pending();
    }
    // After an exit the clock stays at the last firing instead of reaching end.
    if (!exited_) now_ = end;
}

NativeWindow VirtualNative::create_window(const std::string& name, NativeWindow owner) {
    // Ids count up from 0x1000 and are never reused.
    const NativeWindow id = next_window_++;
    windows_[id].name = name;
    windows_[id].owner = owner;
    // A new window goes just below the first topmost window, at the top of the ordinary layer.
    z_order_.insert(std::find_if(z_order_.begin(), z_order_.end(), [&](NativeWindow w) { return windows_[w].topmost; }),
                    id);
    return id;
}

void VirtualNative::destroy_window(NativeWindow window) {
    windows_.erase(window);
    z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), window), z_order_.end());
    // A destroyed window gives up the capture, so later pointer events go back to hit-testing.
    if (capture_ == window) capture_ = 0;
}

const VirtualNative::Window* VirtualNative::window(NativeWindow id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

void VirtualNative::set_window_rect(NativeWindow window, const PixelRect& rect) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    // Only a size change invalidates the window; a move keeps its frame.
    const bool resized = it->second.rect.width() != rect.width() || it->second.rect.height() != rect.height();
    it->second.rect = rect;
    if (resized) invalidate(window, {{0, 0, rect.width(), rect.height()}});
}

NativeWindow VirtualNative::open_other_program_window(const PixelRect& rect) {
    const NativeWindow id = create_window("", 0);
    Window& w = windows_[id];
    w.other_program = true;
    w.rect = rect;
    w.visible = true;
    // The frame is filled once and nothing is dirty, so screenshots show it without any paint.
    w.frame = Picture(std::max(0, rect.width()), std::max(0, rect.height()), 0xFF808080u);
    raise(id);
    return id;
}

void VirtualNative::raise(NativeWindow window) {
    auto it = std::find(z_order_.begin(), z_order_.end(), window);
    if (it == z_order_.end()) return;
    z_order_.erase(it);
    const bool top = windows_[window].topmost;
    // The top of its own layer: after the last window of the same layer.
    auto pos = top ? z_order_.end()
                   : std::find_if(z_order_.begin(), z_order_.end(), [&](NativeWindow w) { return windows_[w].topmost; });
    z_order_.insert(pos, window);
}

void VirtualNative::show_window(NativeWindow window, bool visible) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    const bool was = it->second.visible;
    it->second.visible = visible;
    // Only the hidden-to-visible change raises and fully invalidates; hiding keeps the frame as it
    // is.
    if (visible && !was) {
        raise(window);
        invalidate(window, {{0, 0, it->second.rect.width(), it->second.rect.height()}});
    }
}

void VirtualNative::set_window_region(NativeWindow window, const WindowRegion& region) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.region = region;
}

void VirtualNative::set_topmost(NativeWindow window, bool topmost) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    if (!topmost && !it->second.topmost) return;  // not in the topmost layer: nothing changes
    it->second.topmost = topmost;
    // Setting topmost moves the window to the very front; clearing it moves the window to the top
    // of the ordinary layer.
    raise(window);
}

void VirtualNative::invalidate(NativeWindow window, const std::vector<PixelRect>& rects) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    for (const PixelRect& rect : rects) {
        // Rectangles are window-local and clipped to the window's size; any left empty are
        // dropped.
        const PixelRect r = intersect(rect, {0, 0, it->second.rect.width(), it->second.rect.height()});
        if (!r.empty()) it->second.dirty.push_back(r);
    }
}


void VirtualNative::paint_pending() {
    for (auto& [id, w] : windows_) {
        if (w.dirty.empty()) continue;
        // The frame is resized only here, and a new frame is wholly invalidated because its old
        // content is gone.
        if (w.frame.width != w.rect.width() || w.frame.height != w.rect.height()) {
            w.frame = Picture(std::max(0, w.rect.width()), std::max(0, w.rect.height()));
            w.dirty = {{0, 0, w.rect.width(), w.rect.height()}};
        }
        std::vector<PixelRect> dirty;
        // dirty is emptied before the sink paints, so invalidations made during on_paint wait for
        // the next pass.
        dirty.swap(w.dirty);
        // A zero-sized window discards its invalidations.
        if (w.frame.empty()) continue;
        if (!drawing_) {
            // Counted as they came, overlaps twice: an upper bound that costs next to nothing.
            for (const PixelRect& r : dirty) repainted_pixels_ += std::uint64_t(r.width()) * std::uint64_t(r.height());
            continue;
        }
        // Overlapping invalidations are merged, as a window system merges them into one update
        // region: each pixel is repainted once however many rectangles covered it.
        for (const PixelRect& r : banded_union(dirty)) {
            repainted_pixels_ += std::uint64_t(r.width()) * std::uint64_t(r.height());
            RasterCanvas canvas(w.frame, r);
            // Each rectangle is cleared to opaque black before the sink draws, so earlier content
            // never shows through.
            canvas.fill_rect(r, 0xFF000000u);
            if (sink_) sink_->on_paint(id, canvas, r);
        }
    }
}

void VirtualNative::capture_pointer(NativeWindow window, bool capture) {
    // A release by a window that does not hold the capture is ignored.
    if (capture) capture_ = window;
    else if (capture_ == window) capture_ = 0;
}

std::vector<NativeWindow> VirtualNative::z_order_front_to_back() const {
    return {z_order_.rbegin(), z_order_.rend()};
}

NativeWindow VirtualNative::window_at(int x, int y) const {
    // Searches front to back; the first visible window holding the point, and its region mask in
    // window-local coordinates, wins, and 0 means none.
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
        const Window& w = windows_.at(*it);
        if (!w.visible || !w.rect.contains(x, y)) continue;
        const int lx = x - w.rect.left, ly = y - w.rect.top;
        if (w.region && !w.region->mask.contains(lx, ly)) continue;
        return *it;
    }
    return 0;
}

void VirtualNative::pointer_event(PointerEvent::Kind kind, Button button) {
    if (exited_) return;
    // A captured pointer skips hit-testing, so its local coordinates may lie outside the window.
    const NativeWindow target = capture_ ? capture_ : window_at(pointer_.x, pointer_.y);
    const Window* w = window(target);
    // An event for no window, or with no sink, is dropped.
    if (w && sink_) {
        sink_->on_pointer(target, {kind, button, pointer_.x - w->rect.left, pointer_.y - w->rect.top});
        paint_pending();
    }
}

void VirtualNative::pointer_move(int x, int y) {
    pointer_ = {x, y};
    pointer_event(PointerEvent::Kind::Move, Button::Left);
}

void VirtualNative::pointer_down(Button button) { pointer_event(PointerEvent::Kind::Down, button); }
void VirtualNative::pointer_up(Button button) { pointer_event(PointerEvent::Kind::Up, button); }
void VirtualNative::pointer_double_click(Button button) { pointer_event(PointerEvent::Kind::DoubleClick, button); }

bool VirtualNative::add_tray_icon(const TrayIcon& icon) {
    // Always succeeds, and the same window and id may be added twice.
    tray_.push_back({icon.window, icon.id, icon.callback_message, icon.tip});
    return true;
}

void VirtualNative::delete_tray_icon(NativeWindow window, std::uintptr_t id) {
    // Removes every entry with this window and id.
    tray_.erase(std::remove_if(tray_.begin(), tray_.end(),
                               [&](const TrayEntry& e) { return e.window == window && e.id == id; }),
                tray_.end());
}

void VirtualNative::tray_notify(TrayEvent event) {
    if (exited_ || tray_.empty() || !sink_) return;
    // Copied, so a handler that deletes the icon does not pull the entry out from under the call.
    const TrayEntry entry = tray_.front();
    sink_->on_message(entry.window, entry.callback_message, entry.id, std::intptr_t(event));
    paint_pending();
}

std::optional<int> VirtualNative::popup_menu(NativeWindow, const MenuEntry& root, PixelPoint) {
    // Recorded even when no answer is queued.
    menus_opened_.push_back(root.name);
    if (menu_answers_.empty()) return std::nullopt;
    const std::optional<std::string> answer = menu_answers_.front();
    menu_answers_.pop_front();
    if (!answer) return std::nullopt;
    const MenuEntry* entry = find_entry(root, *answer);
    // An unknown name or a submenu gives no choice; a leaf gives its id.
    if (!entry || !entry->children.empty()) return std::nullopt;
    return entry->id;
}

std::size_t VirtualNative::short_path_name(const std::string& path, std::string& buffer) {
    std::error_code ec;
    // Whether the path exists on the real disk is passed along with it.
    return path_as_short_name(path, std::filesystem::exists(std::filesystem::u8path(path), ec), buffer);
}

bool VirtualNative::file_dialog(FileDialogKind, FileDialogRecord& record) {
    ++dialogs_shown_;
    // The record is kept as the program sent it, before any answer fills it.
    last_dialog_ = record;
    if (dialog_answers_.empty()) return false;
    const std::optional<std::string> answer = dialog_answers_.front();
    dialog_answers_.pop_front();
    // An empty path cancels, as nothing does.
    if (!answer || answer->empty()) return false;
    return record_chosen_file(record, *answer);
}

void VirtualNative::message_box(const std::string& text, const std::string& title, int style) {
    messages_.push_back({text, title, style});
}

bool VirtualNative::owns_window(NativeWindow window) {
    const Window* w = this->window(window);
    return w && !w->other_program;
}

NativeWindow VirtualNative::foreground_window() {
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it)
        if (windows_.at(*it).visible) return *it;
    return 0;
}

std::optional<Picture> VirtualNative::load_picture(const std::string& path) { return read_picture_file(path); }

bool VirtualNative::folder_writable(const std::string& folder) {
    // The read-only setting matches the program folder's exact string; any other spelling goes to
    // the real probe.
    if (folder_read_only_ && folder == folder_) return false;
    return can_create_file_in(folder);
}

Picture VirtualNative::screenshot() const {
    Picture screen(screen_.width(), screen_.height(), 0xFF3A6EA5u);
    // Back to front, so later windows cover earlier ones.
    for (NativeWindow id : z_order_) {
        const Window& w = windows_.at(id);
        if (!w.visible || w.frame.empty()) continue;
        for (int y = 0; y < w.frame.height; ++y) {
            const int sy = w.rect.top + y;
            if (sy < 0 || sy >= screen.height) continue;
            for (int x = 0; x < w.frame.width; ++x) {
                const int sx = w.rect.left + x;
                if (sx < 0 || sx >= screen.width) continue;
                if (w.region && !w.region->mask.contains(x, y)) continue;
                // Alpha is forced opaque so the screenshot has no transparency.
                screen.at(sx, sy) = w.frame.at(x, y) | 0xFF000000u;
            }
        }
    }
    return screen;
}

}  // namespace rc::platform
