#include "platform/qt/tray_icon.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_menu.h"

namespace rc::platform::qt {

namespace {

// The question Qt asks once, before its first icon, to choose its D-Bus icon over XEmbed.
bool status_notifier_host_registered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                           QStringLiteral("org.kde.StatusNotifierWatcher"), bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// Puts a value into a slot for the duration of a call, and what was there back after it.
template <class T>
class Scoped {
public:
    Scoped(T& slot, T value) : slot_(slot), old_(std::move(slot)) { slot_ = std::move(value); }
    ~Scoped() { slot_ = std::move(old_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& slot_;
    T old_;
};

}  // namespace

TrayIcons::TrayIcons(Notify notify) : notify_(std::move(notify)) {}

TrayIcons::~TrayIcons() {
    for (auto& [key, icon] : icons_) {
        delete icon.tray;
        delete icon.menu;
    }
}

bool TrayIcons::exports_menu() {
    // Asked before Qt makes its first icon, so both come to the same answer.
    if (!host_) host_ = status_notifier_host_registered();
    return *host_;
}

bool TrayIcons::add(const TrayIcon& icon) {
    const Key key{icon.window, icon.id};
    remove(icon.window, icon.id);
    const bool exported = exports_menu();
    Icon& made = icons_[key];
    made.message = icon.callback_message;
    made.tray = new QSystemTrayIcon(&context_);
    QSystemTrayIcon* tray = made.tray;
    if (icon.icon && !icon.icon->empty()) tray->setIcon(icon_of(*icon.icon));
    tray->setToolTip(QString::fromStdString(icon.tip));
    QObject::connect(
        tray, &QSystemTrayIcon::activated, &context_,
        [this, key, exported](QSystemTrayIcon::ActivationReason reason) {
            std::optional<TrayEvent> event;
            if (reason == QSystemTrayIcon::DoubleClick || (exported && reason == QSystemTrayIcon::Trigger))
                event = TrayEvent::LeftDoubleClick;
            else if (reason == QSystemTrayIcon::Context)
                event = TrayEvent::RightButtonDown;
            auto it = icons_.find(key);
            if (event && it != icons_.end()) notify_(key.first, it->second.message, key.second, *event);
        },
        Qt::QueuedConnection);
    if (exported) {
        // The XEmbed icon would open a menu of its own on the right button; that one is the
        // program's to open, so only the exported icon gets one.
        made.menu = new QMenu;
        QObject::connect(tray, &QObject::destroyed, made.menu, &QObject::deleteLater);
        QObject::connect(made.menu, &QMenu::aboutToShow, &context_, [this, key] { refresh(key); });
        QObject::connect(
            made.menu, &QMenu::triggered, &context_,
            [this, key](QAction* action) { choose(key, action->objectName().toStdString()); },
            Qt::QueuedConnection);
        tray->setContextMenu(made.menu);
        // A host may read the menu before it ever says that it is about to show it.
        QTimer::singleShot(0, tray, [this, key] { refresh(key); });
    }
    // Shown even without a notification area: Qt puts it in one as soon as one starts.
    tray->show();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcons::remove(NativeWindow window, std::uintptr_t id) {
    auto it = icons_.find({window, id});
    if (it == icons_.end()) return;
    it->second.tray->hide();
    it->second.tray->deleteLater();
    icons_.erase(it);
}

void TrayIcons::refresh(const Key& key) {
    auto it = icons_.find(key);
    if (it == icons_.end() || !it->second.menu) return;
    const Scoped<QMenu*> filling(filling_, it->second.menu);
    notify_(key.first, it->second.message, key.second, TrayEvent::RightButtonDown);
}

void TrayIcons::choose(const Key& key, const std::string& item) {
    auto it = icons_.find(key);
    if (it == icons_.end() || item.empty()) return;
    const Scoped<std::optional<std::string>> chosen(chosen_, item);
    notify_(key.first, it->second.message, key.second, TrayEvent::RightButtonDown);
}

std::optional<std::optional<int>> TrayIcons::answer_popup(const MenuEntry& root) {
    // Each answers the one menu call that its notification leads to.
    if (QMenu* menu = std::exchange(filling_, nullptr)) {
        refresh_menu(*menu, root);
        return std::optional<int>{};
    }
    if (chosen_) {
        const std::string item = *std::exchange(chosen_, std::nullopt);
        return leaf_id(root, item);
    }
    return std::nullopt;
}

}  // namespace rc::platform::qt
