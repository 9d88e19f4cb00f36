#pragma once
// The notification icons, on QSystemTrayIcon. Qt serves two kinds of notification area and picks
// one for the whole run when the first icon is made:
// - a StatusNotifierItem host on the session bus (Plasma, GNOME with app-indicator support, XFCE,
//   waybar), when the bus's org.kde.StatusNotifierWatcher says a host is there. The host draws the
//   icon's menu itself, from a menu the program exports before any click, so the clock's menu is
//   exported: on every refresh (when the menu is about to show, and once after the icon is made)
//   the icon sends the program its right button press, and the menu call that follows fills the
//   exported menu instead of opening one, then answers that nothing was chosen. An item chosen in
//   the host's menu sends the press again, and this time the menu call answers with that item at
//   once, so it runs through the same window procedure and the same handler as a click in the
//   program's own menu. The host's activation (a left click) is the left double click.
// - an XEmbed tray on X11 otherwise: the icon's clicks are the mouse messages, and the program
//   opens its own modal menu on the right button press.
// Each notification reaches the program queued: its handler may delete the very icon (the menu's
// reload does), which must not happen inside the icon's own signal.
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/native.h"

class QMenu;
class QSystemTrayIcon;

namespace rc::platform::qt {

class TrayIcons {
public:
    // Sends a notification to the program as the window message the icon was given.
    using Notify = std::function<void(NativeWindow window, std::uint32_t message, std::uintptr_t id,
                                      TrayEvent event)>;
    explicit TrayIcons(Notify notify);
    ~TrayIcons();
    TrayIcons(const TrayIcons&) = delete;
    TrayIcons& operator=(const TrayIcons&) = delete;

    // False where no notification area is there yet; the icon is shown as soon as one starts.
    bool add(const TrayIcon& icon);
    void remove(NativeWindow window, std::uintptr_t id);

    // The answer to the program's popup menu call while an icon's exported menu is refreshed or
    // one of its items was chosen; nothing when the program is to open the menu itself.
    std::optional<std::optional<int>> answer_popup(const MenuEntry& root);

private:
    using Key = std::pair<NativeWindow, std::uintptr_t>;
    struct Icon {
        QSystemTrayIcon* tray = nullptr;  // child of context_
        QMenu* menu = nullptr;            // the exported menu; deleted after the icon
        std::uint32_t message = 0;
    };

    bool exports_menu();
    void refresh(const Key& key);
    void choose(const Key& key, const std::string& item);

    Notify notify_;
    QObject context_;  // queued notifications die with it
    std::map<Key, Icon> icons_;
    std::optional<bool> host_;  // a StatusNotifierItem host, as Qt found it
    QMenu* filling_ = nullptr;  // the menu being refreshed
    std::optional<std::string> chosen_;  // the item chosen in the host's menu
};

}  // namespace rc::platform::qt
