#pragma once
// Where the windows that go without the window manager (the knob on the clock's face, the button
// bar at its edge: companions) stand in the X stack: just above the window they belong with.
//
// No window manager stacks them, and a window raised by itself goes over everything, so a knob
// raised once would float over whatever the user later puts over a clock taken out of the layer
// above the others. Instead each shown companion is put right above its owner's top-level window
// (the window manager's frame round it, where there is one), and kept there: while one is shown
// the program watches the root window's children, and after the window manager or another program
// moves any of them in the stack, puts the companions back above their owner if something came
// between. The window manager carries out the clock's own restacks later, on its own time, so
// following the stack is also what keeps the knob above a clock that was just raised.
//
// The watch is on only while a companion is shown: an idle clock is woken by nothing but its tick.
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <vector>

class QWidget;

namespace rc::platform::qt {

class CompanionStack final : public QAbstractNativeEventFilter {
public:
    CompanionStack();
    ~CompanionStack() override;
    CompanionStack(const CompanionStack&) = delete;
    CompanionStack& operator=(const CompanionStack&) = delete;

    // COMPANION, not yet shown, belongs with OWNER for as long as both exist.
    void follow(QWidget& companion, QWidget& owner);
    // A companion was shown or hidden.
    void shown();
    void hidden();

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    struct Follower {
        QPointer<QWidget> companion;
        QPointer<QWidget> owner;
    };
    // Puts every shown companion right above its owner, if it is not there already.
    void restack();
    bool any_shown();
    void watch(bool on);
    bool is_companion(std::uint32_t window) const;

    std::vector<Follower> followers_;
    bool watching_ = false;
    std::uint32_t root_ = 0;  // the root window whose children are watched
    // A burst of stack changes (a window dragged over the clock) is looked at once, after it.
    QTimer settle_;
};

}  // namespace rc::platform::qt
