// The wall clock jumping (a time-zone change, a manual setting): the hands follow at the next tick,
// a countdown keeps its minutes, an alarm still rings in its minute.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"

namespace rc {
namespace {

class WallClockJump : public testing_support::ProgramFixture {};

TEST_F(WallClockJump, HandsShowTheNewTimeAtTheNextTick) {
    native.set_wall_clock({2026, 6, 1, 10, 0, 0, 0});
    start();
    native.advance(1000);
    for (const platform::LocalTime jump : {platform::LocalTime{2026, 6, 1, 14, 30, 20, 250},
                                           platform::LocalTime{2026, 6, 1, 3, 45, 5, 900}}) {
        native.set_wall_clock(jump);
        native.advance(1000);
        EXPECT_EQ(program->form1().CurHour, jump.hour);
        EXPECT_EQ(program->form1().CurMinute, jump.minute);
    }
}

TEST_F(WallClockJump, ACountdownKeepsItsMinutesAndTheAlarmItsMinute) {
    native.set_wall_clock({2026, 6, 1, 10, 0, 0, 500});
    start();
    program->CountdownMin = 3;
    Form1& clock = program->form1();
    clock.Timer2.start();
    clock.AlarmHour = 10;
    clock.AlarmMinute = 20;
    clock.Line4.show();
    clock.Timer5.start();

    native.set_wall_clock({2026, 6, 1, 8, 0, 0, 500});  // back two hours
    native.advance(60000);
    EXPECT_EQ(program->CountdownMin, 2) << "a countdown counts minutes that pass, not wall-clock minutes";
    native.set_wall_clock({2026, 6, 1, 10, 19, 59, 0});  // forward to the alarm
    native.advance(3000);
    EXPECT_GT(native.sound_commands().size(), 0u);
    native.advance(120000);
    EXPECT_EQ(program->CountdownMin, 0);
}

}  // namespace
}  // namespace rc
