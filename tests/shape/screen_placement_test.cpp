// Where the clock and its hover bar may stand: wholly on the screens, moved the least distance
// when they are not, and the bar beside the face on whichever side has room.
#include <gtest/gtest.h>

#include <vector>

#include "shape/screen_placement.h"

namespace rc::shape {
namespace {

using platform::PixelRect;

// Table-driven checks of keep_on_screens and bar_beside_face over a few screen layouts built with
// box, which turns an origin and a size into the left, top, right, bottom rectangle these
// functions take. Each case names its situation, gives the screens and the input rectangle, and
// states the exact result expected. A second, weaker check then asserts on_screens, or that the
// bar sits beside the face, but only where the layout leaves room for it. The exact values and the
// general rule are therefore tested separately.
PixelRect box(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// kLaptop is one 1280 x 800 screen at the origin. kTwo adds a 1024-high screen whose left edge is
// the first one's right edge, so below y 800 only the right-hand screen exists.
const std::vector<PixelRect> kLaptop{box(0, 0, 1280, 800)};
// A second, taller monitor right of the first.
const std::vector<PixelRect> kTwo{box(0, 0, 1280, 800), box(1280, 0, 1280, 1024)};
// A monitor left of the primary one, at negative coordinates.
const std::vector<PixelRect> kLeftOfPrimary{box(-1920, 0, 1920, 1080), box(0, 0, 1280, 800)};

TEST(ScreenPlacementTest, TheFaceIsKeptWhollyOnTheScreens) {
    struct Case {
        const char* what;
        std::vector<PixelRect> screens;
        PixelRect face, expected;
    };
    const Case cases[] = {
        {"on the screen: stays", kLaptop, box(540, 300, 200, 200), box(540, 300, 200, 200)},
        {"touching the right and bottom edges: stays", kLaptop, box(1080, 600, 200, 200), box(1080, 600, 200, 200)},
        {"over the right edge", kLaptop, box(1180, 300, 200, 200), box(1080, 300, 200, 200)},
        {"over the bottom edge", kLaptop, box(300, 700, 200, 200), box(300, 600, 200, 200)},
        {"over the left and top edges", kLaptop, box(-50, -30, 100, 100), box(0, 0, 100, 100)},
        // The design-time window centred on a 640 x 400 screen (200 % of 1280 x 800) starts at -11.
        {"a first start on a small screen", {box(0, 0, 640, 400)}, box(-11, 26, 200, 200), box(0, 26, 200, 200)},
        {"larger than the screen: against its left and top", {box(0, 0, 150, 120)}, box(40, 30, 200, 200),
         box(0, 0, 200, 200)},
        {"on a screen that went away: onto the nearest", kLaptop, box(3000, 100, 200, 200), box(1080, 100, 200, 200)},
        {"above a screen that shrank", kLaptop, box(600, 900, 100, 100), box(600, 700, 100, 100)},
        {"across two screens side by side: stays", kTwo, box(1200, 300, 200, 200), box(1200, 300, 200, 200)},
        {"below the shorter screen: onto the one with most of it", kTwo, box(1200, 700, 200, 200),
         box(1280, 700, 200, 200)},
        {"on a screen at negative coordinates", kLeftOfPrimary, box(-2000, 50, 200, 200), box(-1920, 50, 200, 200)},
        {"no screens known: stays", {}, box(-500, -500, 200, 200), box(-500, -500, 200, 200)},
    };
    // Worked traces. Over the right edge: the face spans 1180 to 1380 but the screen ends at 1280,
    // so it moves 100 left to 1080 and keeps its top. Below the shorter screen: the face at
    // 1200..1400 by 700..900 overlaps the first screen by 80 x 100 and the second by 120 x 200,
    // and the expected left of 1280 puts it wholly on the second.
    for (const Case& c : cases) {
        const PixelRect got = keep_on_screens(c.face, c.screens);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.left << "," << got.top;
        bool fits = false;
        // A face fits when some single screen is at least as wide and as tall as it. The 150 x 120
        // screen and the empty list fail this, so those cases are held only to their exact
        // expected rectangle.
        for (const PixelRect& s : c.screens) fits |= s.width() >= c.face.width() && s.height() >= c.face.height();
        if (fits) {
            EXPECT_TRUE(on_screens(got, c.screens)) << c.what;
        }
    }
}

TEST(ScreenPlacementTest, TheBarStandsBesideTheFaceWhollyOnTheScreen) {
    // The bar is 48 x 17, wanted right of the face and a bar's height below its top.
    const auto wanted_for = [](const PixelRect& face) { return box(face.right, face.top + 17, 48, 17); };
    struct Case {
        const char* what;
        std::vector<PixelRect> screens;
        PixelRect face;
        int x, y;  // where the bar goes
    };
    const Case cases[] = {
        {"room on the right", kLaptop, box(540, 300, 200, 200), 740, 317},
        {"the face at the right edge: on the left", kLaptop, box(1080, 300, 200, 200), 1032, 317},
        {"the face two pixels from the right edge: on the left", kLaptop, box(1078, 300, 200, 200), 1030, 317},
        {"just room on the right", kLaptop, box(1032, 300, 200, 200), 1232, 317},
        {"the face partly over the top edge: down to it", kLaptop, box(500, -100, 200, 200), 700, 0},
        {"the face partly over the bottom edge: up from it", kLaptop, box(500, 790, 200, 200), 700, 783},
        {"the face over the right and top edges", kLaptop, box(1180, -150, 200, 200), 1132, 0},
        {"the face nearly as wide as the screen: kept on it", {box(0, 0, 240, 240)}, box(20, 20, 200, 200), 192, 37},
        {"a screen right of the face: on it", kTwo, box(1080, 300, 200, 200), 1280, 317},
        {"the face at the right edge of the right screen", kTwo, box(2360, 300, 200, 200), 2312, 317},
        {"the face at the left edge of a left screen: right", kLeftOfPrimary, box(-1920, 300, 200, 200), -1720, 317},
    };
    // Traces. A face at 1080 has its right at 1280, the screen edge, so the bar goes left to 1080
    // - 48 = 1032, with its top at 300 + 17 = 317. Over the bottom edge, the wanted top 807 is
    // pulled up to 800 - 17 = 783. On the 240-wide screen neither side of 20..220 holds 48 pixels,
    // so the bar is pushed to 240 - 48 = 192.
    for (const Case& c : cases) {
        const PixelRect bar = bar_beside_face(c.face, wanted_for(c.face), c.screens);
        EXPECT_EQ(bar, box(c.x, c.y, 48, 17)) << c.what << ": got " << bar.left << "," << bar.top;
        EXPECT_TRUE(on_screens(bar, c.screens)) << c.what;
        // With more than one screen, or one screen at least the face's width plus the bar's 48,
        // the bar must touch the face's left or right side. The 240-wide screen is the only case
        // here that is excused.
        const bool room_beside = c.screens.size() != 1 || c.screens[0].width() >= c.face.width() + 48;
        if (room_beside) {
            EXPECT_TRUE(bar.left == c.face.right || bar.right == c.face.left) << c.what << ": beside";
        }
    }
}

}  // namespace
}  // namespace rc::shape
