// The clock's arithmetic on its own: face geometry from the dial box, hand tips, chime seconds and
// the divisors a clock can be shown at.
#include <gtest/gtest.h>

#include <cmath>

#include "clock/geometry.h"

namespace rc::clock {
namespace {

// The margin is the height / 20 rounded half to even: 90 gives 4.5, which becomes 4, while 110
// gives 5.5, which becomes 6. SecondLen is half the height less the margin, and MinuteLen and
// HourLen each drop by one HandStep, as 90, 75, 60 shows for a 200-pixel box.
TEST(FaceGeometry, LengthsFollowTheBoxHeightWithMarginRoundedHalfToEven) {
    const struct {
        float w, h;
        int margin;
        float center_y, second, minute, hour;
        double step;
    } cases[] = {
        {200, 200, 10, 100, 90, 75, 60, 15},
        {100, 100, 5, 50, 45, 37.5f, 30, 7.5},
        {20, 20, 1, 10, 9, 7.5f, 6, 1.5},
        {90, 90, 4, 45, 41, 35, 29, 6},   // 4.5 -> 4
        {110, 110, 6, 55, 49, 40, 31, 9}, // 5.5 -> 6
        {300, 150, 8, 75, 67, 55, 43, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The 300 x 150 case shows the width moving only the centre's x; every length follows the
        // height.
        const FaceGeometry g = face_geometry(0, 0, c.w, c.h);
        EXPECT_EQ(g.Margin, c.margin);
        EXPECT_FLOAT_EQ(g.CenterX, c.w / 2);
        EXPECT_FLOAT_EQ(g.TipCenterX, c.w / 2);
        EXPECT_FLOAT_EQ(g.CenterY, c.center_y);
        EXPECT_FLOAT_EQ(g.TopY, float(c.margin));
        EXPECT_FLOAT_EQ(g.SecondLen, c.second);
        EXPECT_DOUBLE_EQ(g.HandStep, c.step);
        EXPECT_FLOAT_EQ(g.MinuteLen, c.minute);
        EXPECT_FLOAT_EQ(g.HourLen, c.hour);
    }
}

TEST(HandTips, TurnClockwiseFromTwelveWithTheHalfTurnOf314) {
    const FaceGeometry g = face_geometry(0, 0, 200, 200);
    const HandTips at_15 = hand_tips(g, 0, 0, 15);
    // The half-turn is 3.14 rather than pi, so at 15 seconds the angle is about 0.0008 short of
    // horizontal and the tip stays a fraction above y = 100.
    const double a = 3.14 * 15 / 30;  // 1.57: a hair short of horizontal
    EXPECT_FLOAT_EQ(at_15.second.x, float(100 + 90 * std::sin(a)));
    EXPECT_FLOAT_EQ(at_15.second.y, float(100 - 90 * std::cos(a)));
    EXPECT_LT(at_15.second.y, 100.0f) << "still above the centre line";

    const HandTips at_59 = hand_tips(g, 0, 0, 59);
    EXPECT_FLOAT_EQ(at_59.second.x, float(100 + 90 * std::sin(3.14 * 59 / 30)));

    const HandTips half_past = hand_tips(g, 4, 30, 0);
    // At 4:30 the minute angle is 3.14, just short of a half-turn, so the tip lies 0.0016 × 75
    // right of centre and a hair short of the full length below it.
    EXPECT_NEAR(half_past.minute.x, 100 + 0.0016 * 75, 1e-3);
    EXPECT_NEAR(half_past.minute.y, 100 + 75 * 0.9999987, 1e-4);
}

TEST(HandTips, HourHandMovesWithMinutesNotSecondsAndAfterNoonIsShortOfAFullTurn) {
    const FaceGeometry g = face_geometry(0, 0, 200, 200);
    // The hour hand's extra share is minutes / 12 × 3.14 / 30; seconds never enter it, so 3:20:00
    // and 3:20:59 give the same tip.
    EXPECT_DOUBLE_EQ(hand_tips(g, 3, 20, 0).hour_share, (20.0 / 12 * 3.14) / 30);
    EXPECT_FLOAT_EQ(hand_tips(g, 3, 20, 0).hour.x, hand_tips(g, 3, 20, 59).hour.x);
    EXPECT_NE(hand_tips(g, 3, 20, 0).hour.x, hand_tips(g, 3, 21, 0).hour.x);
    const double before = 3.14 * 3 / 6, after = 3.14 * 15 / 6;
    // Hours are not reduced to twelve: 15:00 lies 12 × 3.14 / 6 = 6.28 past 3:00, short of a true
    // turn of 2π, so the two hour tips differ.
    EXPECT_NEAR(after - before, 6.28, 1e-12);
    EXPECT_FLOAT_EQ(hand_tips(g, 15, 0, 0).hour.x, float(100 + 60 * std::sin(after)));
    EXPECT_NE(hand_tips(g, 15, 0, 0).hour.x, hand_tips(g, 3, 0, 0).hour.x);
}

TEST(Chime, OnlySecondZeroOfTheQuarterHours) {
    for (int minute = 0; minute < 60; ++minute)
        for (int second = 0; second < 60; ++second)
            EXPECT_EQ(is_chime_second(minute, second), second == 0 && minute % 15 == 0) << minute << ":" << second;
}

TEST(UsableDivisor, FinitePositiveAndAtLeastAPixel) {
    const struct {
        double d;
        bool usable;
    } cases[] = {{1, true}, {10, true}, {1.0 / 0.9, true}, {0.5, true}, {150, true}, {500, false},
                 {0, false}, {-1, false}, {1e308, false}, {1e-308, false}, {NAN, false}, {INFINITY, false}};
    // For a 200-pixel box a divisor of 500 leaves 0.4 of a pixel and fails where 150 passes; zero,
    // negative, NaN and infinite divisors fail, as do 1e308 and 1e-308.
    for (const auto& c : cases) EXPECT_EQ(usable_divisor(c.d, 200, 200), c.usable) << c.d;
}

}  // namespace
}  // namespace rc::clock
