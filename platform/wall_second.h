#pragma once
// When a once-a-second tick fires so that it follows the wall clock's seconds: the hand must move
// as each second begins, never skip one and never show one twice, and an idle clock should wake
// once a second and no more.
//
// The tick is first aimed, as a one-shot, at just after the next second begins. Once a firing lands
// in step (a new second, early in it) the timer repeats every 1000 ms and is left alone, so the
// platform's timer keeps the rhythm without being armed anew each second. A firing that comes late,
// or a wall clock set forward or back, has it aimed again. A firing that comes early, still inside
// the second that has already had its tick, is not a tick.
#include <cstdint>
#include <optional>

namespace rc::platform {

class WallSecondPacer {
public:
    // How to arm the platform's timer.
    struct Arm {
        int interval_ms = 1000;
        bool repeating = false;
    };
    struct Firing {
        bool tick = false;         // a new second began: run the handler
        std::optional<Arm> rearm;  // arm the timer again like this; nothing: leave it running
    };

    // `slack_ms`: how long after a second begins the firing is aimed, so that a platform timer
    // which fires a little early still lands in the new second.
    explicit WallSecondPacer(int slack_ms) : slack_ms_(slack_ms) {}

    // Starting (or restarting) at this wall-clock millisecond: the first arming. The second now
    // running has no tick of its own.
    Arm start(std::int64_t wall_ms);
    // The timer fired at this wall-clock millisecond.
    Firing fire(std::int64_t wall_ms);

private:
    Arm aim(std::int64_t wall_ms);

    int slack_ms_;
    std::int64_t last_second_ = 0;
    bool every_second_ = false;
};

}  // namespace rc::platform
