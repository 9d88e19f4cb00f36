#include "platform/qt/qt_native.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/folder_probe.h"
#include "platform/path_records.h"
#include "platform/qt/modal_ui.h"
#include "platform/qt/native_widget.h"
#include "platform/qt/picture_reader.h"
#include "platform/qt/qt_canvas.h"

namespace rc::platform::qt {

QtNative::QtNative(std::unique_ptr<wayland::Display> overlay_input, std::unique_ptr<wayland::Display> overlay_pictures)
    : overlay_(overlay_input && overlay_pictures
                   ? std::make_unique<OverlayWindows>(std::move(overlay_input), std::move(overlay_pictures))
                   : nullptr),
      tray_([this](NativeWindow window, std::uint32_t message, std::uintptr_t id, TrayEvent event) {
          deliver([&] { sink_->on_message(window, message, id, std::intptr_t(event)); });
      }) {
    // The program ends when its last window is destroyed, not when the last visible one closes:
    // the clock spends whole days hidden in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    timers_.on_timeout = [this](TimerId id) {
        deliver([&] { sink_->on_timer(id); });
    };
    watch_screens();
}

void QtNative::watch_screens() {
    const auto changed = [this] { deliver([&] { sink_->on_screens_changed(); }); };
    if (overlay_) {
        // The overlays' own outputs: Qt's connection may hear of a change before or after this one.
        overlay_->on_screens_changed = changed;
        return;
    }
    const auto watch = [this, changed](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &screen_watch_, changed);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, &screen_watch_, [watch, changed](QScreen* screen) {
        watch(screen);
        changed();
    });
    // Queued: Qt may still list the screen while it tells of its going; the program asks once it is gone.
    QObject::connect(qApp, &QGuiApplication::screenRemoved, &screen_watch_, changed, Qt::QueuedConnection);
}

template <class Deliver>
void QtNative::deliver(Deliver&& to_sink) {
    if (!sink_) return;
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(count) { ++n; }
        ~Depth() { --n; }
    };
    {
        const Depth depth(delivering_);
        to_sink();
    }
    draw_changes();
}

void QtNative::draw_changes() {
    for (auto& [id, widget] : windows_) widget->draw_pending();
    if (overlay_) overlay_->draw_changes();
}

QtNative::~QtNative() {
    for (auto& [id, widget] : windows_) delete widget;
}

QWidget* QtNative::widget(NativeWindow window) const {
    if (auto it = windows_.find(window); it != windows_.end()) return it->second;
    if (auto it = dialogs_.find(window); it != dialogs_.end()) return it->second.data();
    return nullptr;
}

NativeWindow QtNative::create_window(const std::string& name, NativeWindow owner) {
    const NativeWindow id = next_window_++;
    if (overlay_) {
        overlay_->create(
            id, owner, [this, id](const PointerEvent& event) { deliver([&] { sink_->on_pointer(id, event); }); },
            [this, id](Canvas& canvas, const PixelRect& dirty) {
                if (sink_) sink_->on_paint(id, canvas, dirty);
            });
        return id;
    }
    auto* w = new NativeWidget(name);
    if (auto it = windows_.find(owner); it != windows_.end()) x11_.make_companion(*w, *it->second);
    w->on_pointer = [this, id](const PointerEvent& event) {
        deliver([&] { sink_->on_pointer(id, event); });
    };
    w->on_paint = [this, id](Canvas& canvas, const PixelRect& dirty) {
        if (sink_) sink_->on_paint(id, canvas, dirty);
    };
    windows_[id] = w;
    return id;
}

void QtNative::destroy_window(NativeWindow window) {
    if (overlay_ && overlay_->has(window)) {
        topmost_.erase(window);
        overlay_->destroy(window);
        return draw_overlays_later();
    }
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    NativeWidget* w = it->second;
    windows_.erase(it);
    topmost_.erase(window);
    w->on_pointer = nullptr;
    w->on_paint = nullptr;
    x11_.hide(*w);
    // The program may destroy a window from that window's own pointer handler.
    w->deleteLater();
}

void QtNative::set_window_rect(NativeWindow window, const PixelRect& rect) {
    if (overlay_ && overlay_->has(window)) {
        overlay_->set_rect(window, rect);
        return draw_overlays_later();
    }
    QWidget* w = widget(window);
    if (!w) return;
    // A fixed size: no window of the clock is resized by the user, and a tiling compositor floats a
    // window whose smallest and largest sizes agree rather than stretching it over the screen.
    w->setFixedSize(std::max(rect.width(), 0), std::max(rect.height(), 0));
    w->move(rect.left, rect.top);
}

void QtNative::show_window(NativeWindow window, bool visible) {
    if (overlay_ && overlay_->has(window)) {
        overlay_->show(window, visible);
        return draw_overlays_later();
    }
    QWidget* w = widget(window);
    if (!w) return;
    // Shown again, a window the user left on another workspace comes to the one in front of them.
    if (visible && w->isVisible()) x11_.bring_here(*w);
    if (w->isVisible() == visible) return;
    if (visible) x11_.show(*w, topmost_.count(window) != 0);
    else x11_.hide(*w);
    if (visible && windows_.count(window)) keep_dialog_on_top();
}

void QtNative::set_window_region(NativeWindow window, const WindowRegion& region) {
    if (overlay_ && overlay_->has(window)) {
        overlay_->set_outline(window, region);
        return draw_overlays_later();
    }
    auto it = windows_.find(window);
    if (it == windows_.end() || it->second->set_outline(region) || told_no_shape_) return;
    told_no_shape_ = true;
    std::fprintf(stderr, "roundclock: the X server cannot shape windows; they show round only under a compositor\n");
}

void QtNative::set_topmost(NativeWindow window, bool topmost) {
    if (overlay_ && overlay_->has(window)) {
        // Out of the top, an overlay goes under every window rather than among them: the layer
        // shell has no place in between.
        if (topmost) topmost_.insert(window);
        else topmost_.erase(window);
        overlay_->set_above(window, topmost);
        return draw_overlays_later();
    }
    QWidget* w = widget(window);
    if (!w) return;
    if (!topmost && !topmost_.count(window)) return;  // not in the layer: nothing to leave
    if (topmost) topmost_.insert(window);
    else topmost_.erase(window);
    if (x11_.available()) {
        // A hidden window takes its state when it is shown (show_window).
        if (w->isVisible()) x11_.set_above(*w, topmost);
    } else {
        // Qt's flag unmaps the window to apply it; it is shown again where it was.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        if (shown) w->show();
    }
    // The top of its layer, as the Windows call leaves it.
    if (w->isVisible()) x11_.raise(*w);
    if (windows_.count(window)) keep_dialog_on_top();
}

void QtNative::draw_overlays_later() {
    // Within an event its end draws them (deliver).
    if (!delivering_) overlay_->draw_later();
}

void QtNative::keep_dialog_on_top() {
    // The program's own modal dialog (the skin's file dialog, a message box) stays over the clock
    // whatever brings the clock up meanwhile (a countdown's end, the alarm): the user is answering it.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    const bool clock_above = std::any_of(topmost_.begin(), topmost_.end(), [this](NativeWindow id) {
        auto it = windows_.find(id);
        return it != windows_.end() && it->second->isVisible();
    });
    if (clock_above) x11_.set_above(*dialog, true);
    x11_.raise(*dialog);
}

void QtNative::invalidate(NativeWindow window, const std::vector<PixelRect>& rects) {
    if (overlay_ && overlay_->has(window)) {
        overlay_->invalidate(window, rects);
        return draw_overlays_later();
    }
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    NativeWidget* w = found->second;
    w->invalidate(rects);
    // A change made outside any event (at start-up) is drawn when the event loop comes back.
    if (!delivering_) w->draw_pending_later();
}

void QtNative::start_timer(TimerId id, int interval_ms, bool repeating) { timers_.start(id, interval_ms, repeating); }

void QtNative::stop_timer(TimerId id) { timers_.stop(id); }

std::int64_t QtNative::wall_clock_ms() {
    // The clock local_time() reads through the C library, so that a faked clock moves both alike.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::optional<PixelPoint> QtNative::cursor_position() {
    // A Wayland program learns where the pointer is only while it is over one of its windows.
    if (overlay_) return overlay_->cursor_position();
    const QPoint p = QCursor::pos();
    return PixelPoint{p.x(), p.y()};
}

void QtNative::tell_no_tray_once(NativeWindow near) {
    if (told_no_tray_) return;
    told_no_tray_ = true;
    // An X11 tray started later takes the icon. Elsewhere Qt looks for a D-Bus notification area
    // once, when the first icon is made, and never again.
    const bool later = QGuiApplication::platformName() == QLatin1String("xcb");
    std::fprintf(stderr, "roundclock: no notification area (system tray) found; %s\n",
                 later ? "the icon appears when one starts" : "start the clock again once one runs");
    // Told on the screen too: without the icon the menu cannot be reached and a hidden clock cannot
    // be brought back, which a user started from a menu would otherwise find out the hard way.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Часовник"),
                                QStringLiteral("Не е намерена област за известяване (system tray).\n\n"
                                               "Часовникът работи без икона: менюто с размер и изглед не е "
                                               "достъпно, а скрит часовник не може да бъде върнат. Затваря се "
                                               "от бутона ✕, който се появява до него.\n\n") +
                                    (later ? QStringLiteral("Иконата ще се появи сама, щом бъде пусната област за известяване.")
                                           : QStringLiteral("Пуснете часовника отново, щом има област за известяване.")),
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal (a message box is, unless told otherwise): the clock takes clicks while it is up.
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Clear of the clock, beneath it or else above it. Neither hides the other, and neither comes
    // up over the other while that one is in the layer above, which a window manager may answer
    // by putting the newcomer beneath the focused window and flagging it as demanding attention.
    if (QWidget* clock = widget(near); clock && clock->screen()) {
        constexpr int kGap = 48;  // room for the box's title bar and a little air
        const QRect screen = clock->screen()->availableGeometry();
        const QRect face = clock->geometry();
        box->adjustSize();
        int top = face.bottom() + kGap;
        if (top + box->height() + kGap > screen.bottom()) top = face.top() - kGap - box->height();
        box->move(screen.center().x() - box->width() / 2, std::max(top, screen.top()));
    }
    box->show();
    x11_.shown_by_user(*box);
}

bool QtNative::add_tray_icon(const TrayIcon& icon) {
    if (tray_.add(icon)) return true;
    tell_no_tray_once(icon.window);
    return false;
}

void QtNative::delete_tray_icon(NativeWindow window, std::uintptr_t id) { tray_.remove(window, id); }

std::optional<int> QtNative::popup_menu(NativeWindow, const MenuEntry& root, PixelPoint at) {
    if (auto answer = tray_.answer_popup(root)) return *answer;
    draw_changes();
    return run_popup_menu(root, at);
}

std::size_t QtNative::short_path_name(const std::string& path, std::string& buffer) {
    return path_as_short_name(path, !path.empty() && QFileInfo::exists(QString::fromStdString(path)), buffer);
}

bool QtNative::file_dialog(FileDialogKind kind, FileDialogRecord& record) {
    auto it = windows_.find(record.owner);
    QWidget* owner = it != windows_.end() && it->second->isVisible() ? it->second : nullptr;
    draw_changes();
    return run_file_dialog(owner, kind, record);
}

void QtNative::message_box(const std::string& text, const std::string& title, int style) {
    draw_changes();
    run_message_box(text, title, style);
}

void QtNative::terminate() { std::_Exit(EXIT_FAILURE); }

void QtNative::quit() { QCoreApplication::quit(); }

LocalTime QtNative::local_time() {
    // The C library's clock rather than QDateTime's: the tick asks once a second, and this is a
    // few calls where Qt's is a walk through its time-zone code. tzset() looks at the zone again
    // each time, so a zone the user changes shows at the next tick.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tzset();
    tm local{};
    if (!localtime_r(&now.tv_sec, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            int(now.tv_nsec / 1000000)};
}

std::string QtNative::program_folder() { return QCoreApplication::applicationDirPath().toStdString(); }

// $XDG_CONFIG_HOME when it is set to an absolute path, ~/.config otherwise.
std::string QtNative::user_folder() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) return {};
    return (config + QStringLiteral("/RoundClock")).toStdString();
}

bool QtNative::folder_writable(const std::string& folder) { return can_create_file_in(folder); }

std::uintptr_t QtNative::instance_handle() { return std::uintptr_t(QCoreApplication::applicationPid()); }

NativeWindow QtNative::foreground_window() {
    // A dialog just opened may not have been given the focus yet; it is still what the user works with.
    QWidget* active = QApplication::activeWindow();
    if (!active) active = QApplication::activeModalWidget();
    if (!active) return 0;
    for (const auto& [id, w] : windows_)
        if (w == active) return id;
    for (auto it = dialogs_.begin(); it != dialogs_.end();) {
        if (!it->second) it = dialogs_.erase(it);
        else if (it->second == active) return it->first;
        else ++it;
    }
    const NativeWindow id = next_window_++;
    dialogs_[id] = active;
    return id;
}

std::optional<Picture> QtNative::load_picture(const std::string& path) { return read_picture_qt(path); }

PixelRect QtNative::screen_rect() {
    if (overlay_) {
        const std::vector<PixelRect> outputs = overlay_->screens();
        return outputs.empty() ? PixelRect{0, 0, 0, 0} : outputs.front();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0, 0, 0};
    const QRect g = screen->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

std::vector<PixelRect> QtNative::screens() {
    if (overlay_) return overlay_->screens();
    std::vector<PixelRect> all;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        all.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    return all;
}

}  // namespace rc::platform::qt
