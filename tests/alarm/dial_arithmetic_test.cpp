// From the handle's place on the dial to a countdown or an alarm time, at the places where the two
// halves of the dial and the vertical meet.
#include <gtest/gtest.h>

#include "alarm/dial_arithmetic.h"

namespace rc::alarm {
namespace {

constexpr double kPi = 3.14159265358979;

TEST(DialArithmetic, EdgesOfTheDial) {
    const struct {
        const char* where;
        HandlePlace place;
        std::int32_t minutes;
        const char* alarm;
    } cases[] = {
        {"right of the reference point", {50, 0, true}, 15, "Аларма в 3 : 00"},
        {"left of it", {-50, 0, true}, 45, "Аларма в 9 : 00"},
        {"straight above, pointer high", {0, 50, true}, 60, "Аларма в 12 : 00"},
        {"straight below, pointer low", {0, -50, false}, 29, "Аларма в 5 : 59"},
        {"on the reference point itself", {0, 0, true}, 60, "Аларма в 12 : 00"},
        {"lower-left diagonal", {-40, -40, true}, 37, "Аларма в 7 : 29"},
        {"lower-right diagonal", {40, -40, true}, 22, "Аларма в 4 : 30"},
        {"a hair right of the vertical", {0.0001f, 100, true}, 0, "Аларма в 0 : 00"},
        {"upper-right diagonal", {40, 40, true}, 7, "Аларма в 1 : 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const DialAngle a = dial_angle(c.place, kPi);
        EXPECT_EQ(countdown_minutes(a), c.minutes);
        EXPECT_EQ(alarm_time(a).text, c.alarm);
    }
}

TEST(DialArithmetic, TheLeftHalfIsNotRoundedTheRightHalfIs) {
    // Lower-left diagonal: V = 7.4992..., so 29 minutes; lower-right: V rounds to 4.50 first.
    const AlarmTime left = alarm_time(dial_angle({-40, -40, true}, kPi));
    EXPECT_EQ(left.hour, 7);
    EXPECT_EQ(left.minute, 29);
    const AlarmTime right = alarm_time(dial_angle({40, -40, true}, kPi));
    EXPECT_EQ(right.hour, 4);
    EXPECT_EQ(right.minute, 30);
}

TEST(DialArithmetic, MinutesBelowTenGetALeadingZero) {
    // 7 h 5 min on the left half: V = 7.0833, angle = 3.14/2 - (V*5 - 30) * 3.14/30.
    DialAngle a;
    a.right_half = false;
    a.angle = 3.14 / 2 - (7.09 * 5 - 30) * (3.14 / 30);
    EXPECT_EQ(alarm_time(a).text, "Аларма в 7 : 05");
}

TEST(DialArithmetic, TipsLieOnTheHandsCircle) {
    const Tip right = hand_tip(dial_angle({50, 0, true}, kPi), 100, 100, 98);
    EXPECT_DOUBLE_EQ(right.x, 198);
    EXPECT_DOUBLE_EQ(right.y, 100);
    const Tip left = hand_tip(dial_angle({-50, 0, true}, kPi), 100, 100, 98);
    EXPECT_DOUBLE_EQ(left.x, 2);
    const Tip up = hand_tip(dial_angle({0, 50, true}, kPi), 100, 100, 98);
    EXPECT_NEAR(up.x, 100, 1e-9);
    EXPECT_NEAR(up.y, 2, 1e-9);
}

}  // namespace
}  // namespace rc::alarm
