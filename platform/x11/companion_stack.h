#pragma once
// Where the windows that go without the window manager (the knob on the clock's face, the button
// bar at its edge: companions) are seen: only where their owner, the clock, is, and right above it.
//
// No window manager stacks or hides them. A window raised by itself goes over everything, and an
// unmanaged window is on every workspace, so left alone a knob would stay on the screen when the
// user turns to another workspace and float over whatever the user later puts over the clock.
// Compositing window managers (KWin's, GNOME's) even draw unmanaged windows over all managed ones,
// wherever they stand in the X stack. So while one is shown it is kept right above its owner's
// top-level window (the window manager's frame round it), and taken off the screen while its owner
// is not seen (another workspace, minimised) or while another program's window over the owner
// covers the companion's place; it comes back when that is over.
//
// It is woken only by what can change that: the window manager's list of windows in stacking order
// and its current workspace (properties of the root window, whose changes Qt listens to anyway),
// and the owner's own mapping and workspace. A window moved elsewhere wakes nothing; only while a
// companion is covered, or without a window manager that keeps that list, are the moves of the root
// window's children followed too.
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <vector>

class QWidget;

namespace rc::platform::x11 {

class CompanionStack final : public QAbstractNativeEventFilter {
public:
    CompanionStack();
    ~CompanionStack() override;
    CompanionStack(const CompanionStack&) = delete;
    CompanionStack& operator=(const CompanionStack&) = delete;

    // COMPANION, not yet shown, belongs with OWNER for as long as both exist.
    void follow(QWidget& companion, QWidget& owner);
    // The program showed or hid a companion.
    void shown(QWidget& companion);
    void hidden(QWidget& companion);
    // Something may have changed where an owner is seen: a look soon.
    void look_again();

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    struct Follower {
        QPointer<QWidget> companion;
        QPointer<QWidget> owner;
        bool wanted = false;     // shown by the program
        bool held_back = false;  // unmapped here: its owner is not seen, or its place is covered
    };
    // Takes each companion off the screen or back as its owner is seen or not, and puts the ones
    // on it right above their owner, if they are not there already.
    void update();
    bool any_wanted() const;
    // Whether the owner is on the screen: shown, mapped by the window manager, on this workspace.
    bool seen(const QWidget& owner) const;
    void watch(bool on);
    void select_on_root(std::uint32_t events);
    bool about_owner(std::uint32_t window) const;
    bool is_companion(std::uint32_t window) const;

    std::vector<Follower> followers_;
    bool watching_ = false;
    bool listed_ = false;            // the window manager keeps the stacking list (watched then)
    bool covered_ = false;           // a companion is held back under another window
    std::uint32_t root_ = 0;
    std::uint32_t added_mask_ = 0;   // what the watch added to the root window's event mask
    std::uint32_t stacking_ = 0, current_desktop_ = 0, wm_desktop_ = 0, wm_state_ = 0, net_wm_state_ = 0;
    // A burst of changes (a window dragged over the clock) is looked at once, after it; and once
    // more a little later, as a window manager may announce a change before it makes it.
    QTimer settle_;
    QTimer again_;
};

}  // namespace rc::platform::x11
