// Double clicks made from a Wayland pointer's presses.
#include <gtest/gtest.h>

#include "platform/wayland/click_counter.h"

namespace rc::platform::wayland {
namespace {

using Kind = PointerEvent::Kind;

// Every case gets a fresh ClickCounter, so nothing carries over between cases. The cases show the
// limits of ClickCounter(400, 4): a gap of 1400 − 1000 = 400 ms still pairs but 401 does not, and
// an offset of 4 on each axis (104, 96) pairs but 5 on x does not.
TEST(ClickCounter, PairsASecondPressOnlyWhenSoonNearAndTheSame) {
    const int clock = 0, knob = 0;
    struct Case {
        const char* what;
        const void* window;
        Button button;
        int x, y;
        std::uint32_t time;
        Kind expected;
    };
    // Each case follows a left press on the clock at (100, 100) at 1000 ms.
    const Case cases[] = {
        {"soon and on the spot", &clock, Button::Left, 100, 100, 1300, Kind::DoubleClick},
        {"at the interval's end", &clock, Button::Left, 104, 96, 1400, Kind::DoubleClick},
        {"too late", &clock, Button::Left, 100, 100, 1401, Kind::Down},
        {"too far", &clock, Button::Left, 105, 100, 1100, Kind::Down},
        {"another button", &clock, Button::Right, 100, 100, 1100, Kind::Down},
        {"another window", &knob, Button::Left, 100, 100, 1100, Kind::Down},
    };
    for (const Case& c : cases) {
        ClickCounter clicks(400, 4);
        ASSERT_EQ(clicks.press(&clock, Button::Left, 100, 100, 1000), Kind::Down);
        EXPECT_EQ(clicks.press(c.window, c.button, c.x, c.y, c.time), c.expected) << c.what;
    }
}

// The 32-bit time wraps, but the gap to near_wrap + 0x150 is still 336 ms, so the presses pair.
// The press at +0x200 comes 176 ms later yet is a Down, because a finished double click starts
// over; the press at +0x300 then pairs with it 256 ms later.
TEST(ClickCounter, AThirdPressStartsAgainAndTheClocksWrapIsCrossed) {
    const int clock = 0;
    ClickCounter clicks(400, 4);
    const std::uint32_t near_wrap = 0xffffff00u;
    EXPECT_EQ(clicks.press(&clock, Button::Left, 5, 5, near_wrap), Kind::Down);
    EXPECT_EQ(clicks.press(&clock, Button::Left, 5, 5, near_wrap + 0x150u), Kind::DoubleClick);  // past zero
    EXPECT_EQ(clicks.press(&clock, Button::Left, 5, 5, near_wrap + 0x200u), Kind::Down);
    EXPECT_EQ(clicks.press(&clock, Button::Left, 5, 5, near_wrap + 0x300u), Kind::DoubleClick);
}

}  // namespace
}  // namespace rc::platform::wayland
