// The once-a-second tick's pacing against a wall clock that fires early, late, in step, or is set
// forward and back: one tick per new second, and a repeating timer only while it stays in step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/wall_second.h"

namespace rc::platform {
namespace {

struct Step {
    const char* what;
    std::int64_t fired_at;  // wall-clock ms
    bool tick;
    int rearm_ms;  // 0: left running
    bool rearm_repeating;
};

TEST(WallSecondPacer, TicksOncePerNewSecondAndRepeatsOnlyWhileInStep) {
    WallSecondPacer pacer(5);
    const WallSecondPacer::Arm first = pacer.start(10'300);
    EXPECT_EQ(first.interval_ms, 705);
    EXPECT_FALSE(first.repeating);

    const std::vector<Step> steps = {
        {"lands just after the second begins: repeats from now on", 11'005, true, 1000, true},
        {"in step: left running", 12'004, true, 0, false},
        {"woke early, still in the second it ticked: no tick, aimed again", 12'999, false, 6, false},
        {"aimed firing lands", 13'005, true, 1000, true},
        {"late in its second: ticks, aimed again", 14'200, true, 805, false},
        {"wall clock set forward by minutes", 200'003, true, 1000, true},
        {"wall clock set back half a second, into a new second", 199'502, true, 503, false},
        {"wall clock set back into the second just ticked", 199'990, false, 15, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const WallSecondPacer::Firing firing = pacer.fire(step.fired_at);
        EXPECT_EQ(firing.tick, step.tick);
        ASSERT_EQ(firing.rearm.has_value(), step.rearm_ms != 0);
        if (firing.rearm) {
            EXPECT_EQ(firing.rearm->interval_ms, step.rearm_ms);
            EXPECT_EQ(firing.rearm->repeating, step.rearm_repeating);
        }
    }
}

TEST(WallSecondPacer, ASecondBeforeTheEpochIsStillItsOwnSecond) {
    WallSecondPacer pacer(0);
    EXPECT_EQ(pacer.start(-1'500).interval_ms, 500);
    const WallSecondPacer::Firing at_minus_one = pacer.fire(-1'000);
    EXPECT_TRUE(at_minus_one.tick);
    EXPECT_FALSE(pacer.fire(-999).tick);
}

}  // namespace
}  // namespace rc::platform
