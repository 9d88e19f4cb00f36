// The Windows program's window pixels on a screen of another density: a window keeps its device
// size wherever it stands, the pointer hits the window pixel drawn under it, a repaint draws again
// everything that can reach the area, and a change of density leaves the windows where they were.
#include "platform/win32/dpi_mapping.h"

#include <gtest/gtest.h>

namespace rc::platform::win32 {
namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25};

TEST(DpiMappingTest, AWindowHasOneDeviceSizeWhereverItStands) {
    // The knob (15 x 16), the hover bar (48 x 17) and the face (200) at every position along a row.
    for (const double scale : kScales)
        for (const PixelPoint shift : {PixelPoint{0, 0}, PixelPoint{-7, 3}})
            for (const int width : {15, 16, 17, 48, 200})
                for (int left = -20; left <= 40; ++left) {
                    const DpiMapping mapping{scale, shift};
                    const PixelRect placed = mapping.window_on_screen({left, left, left + width, left + width});
                    ASSERT_EQ(placed.width(), device_pixels(width, scale)) << scale << " at " << left;
                    ASSERT_EQ(placed.height(), device_pixels(width, scale)) << scale << " at " << left;
                    ASSERT_EQ(placed.left, device_pixels(left, scale) + shift.x);
                }
}

TEST(DpiMappingTest, ThePointerHitsTheWindowPixelDrawnUnderIt) {
    for (const double scale : kScales) {
        // Each device pixel, left of a window under capture too, lies in the window pixel it names.
        for (int device = -60; device <= 60; ++device) {
            const int p = window_pixel_at(device, scale);
            ASSERT_LE(device_pixels(p, scale), device) << scale << " at " << device;
            ASSERT_GT(device_pixels(p + 1, scale), device) << scale << " at " << device;
        }
        // And a window pixel's first device pixel leads back to it, on the screen as in a window.
        const DpiMapping mapping{scale, {13, -4}};
        for (int p = -30; p <= 30; ++p) {
            ASSERT_EQ(window_pixel_at(device_pixels(p, scale), scale), p) << scale;
            ASSERT_EQ(mapping.to_program(mapping.to_device({p, -p})), (PixelPoint{p, -p})) << scale;
        }
    }
}

TEST(DpiMappingTest, ARepaintDrawsEveryWindowPixelThatReachesTheArea) {
    for (const double scale : kScales)
        for (int left = 0; left < 12; ++left)
            for (int right = left + 1; right < 14; ++right) {
                const PixelRect device{left, 0, right, 1};
                const PixelRect drawn = window_reach(device, scale);
                // Window pixel p is drawn over [p * scale, (p + 1) * scale) and touches every device
                // pixel that span overlaps.
                for (int p = -2; p < 16; ++p) {
                    const bool touches = p * scale < right && (p + 1) * scale > left;
                    if (touches) {
                        ASSERT_TRUE(drawn.left <= p && p < drawn.right) << scale << " pixel " << p;
                    }
                }
                // Invalidating a window area covers what its drawing touches.
                const PixelRect reach = device_reach({left, 0, right, 1}, scale);
                EXPECT_LE(reach.left, left * scale);
                EXPECT_GE(reach.right, right * scale);
            }
}

// A clock near the right edge of a 1920 px screen, its knob on the face's top, when the density
// changes under it (the clock gets the message and the system suggests its own origin).
struct Rescale {
    double from, to;
    PixelPoint shift;  // the mapping's shift before, from an earlier change
};

TEST(DpiMappingTest, AChangeOfDensityKeepsTheWindowsWhereTheyWere) {
    const Rescale cases[] = {{1.0, 2.0, {0, 0}}, {2.0, 1.0, {0, 0}}, {1.0, 1.25, {0, 0}}, {1.25, 1.75, {-310, 40}},
                             {1.5, 1.0, {611, -12}}};
    for (const Rescale& c : cases) {
        const DpiMapping before{c.from, c.shift};
        const PixelRect clock{1500, 300, 1700, 500}, knob{1592, 302, 1607, 318};
        const PixelRect clock_was = before.window_on_screen(clock), knob_was = before.window_on_screen(knob);

        const DpiMapping after = before.rescaled(c.to, clock, {clock_was.left, clock_was.top});
        const PixelRect clock_is = after.window_on_screen(clock), knob_is = after.window_on_screen(knob);
        EXPECT_EQ(clock_is.left, clock_was.left) << c.from << " to " << c.to;
        EXPECT_EQ(clock_is.top, clock_was.top);
        EXPECT_EQ(clock_is.width(), device_pixels(200, c.to));
        // The knob stays on the same spot of the face, which is now drawn at the new scale.
        EXPECT_NEAR(knob_is.left - clock_is.left, (knob_was.left - clock_was.left) * c.to / c.from, 1.0);

        // A drag after the change: the clock follows the pointer by the pixels the pointer moved.
        const PixelPoint press{clock_is.left + 40, clock_is.top + 150};
        const PixelPoint grip{after.to_program(press).x - clock.left, after.to_program(press).y - clock.top};
        const PixelPoint moved = after.to_program({press.x + 90, press.y - 35});
        const PixelRect dragged{moved.x - grip.x, moved.y - grip.y, moved.x - grip.x + 200, moved.y - grip.y + 200};
        EXPECT_NEAR(after.window_on_screen(dragged).left, clock_was.left + 90, c.to);
        EXPECT_NEAR(after.window_on_screen(dragged).top, clock_was.top - 35, c.to);

        // The program's screen still covers the device's whole screen and no more.
        const PixelRect screen = after.screen_in_program({0, 0, 1920, 1080});
        const PixelPoint first = after.to_device({screen.left, screen.top});
        const PixelPoint beyond = after.to_device({screen.right, screen.bottom});
        EXPECT_TRUE(first.x <= 0 && first.y <= 0 && beyond.x >= 1920 && beyond.y >= 1080) << c.from << " to " << c.to;
        EXPECT_TRUE(after.to_device({screen.left + 1, screen.top + 1}).x > 0);
        EXPECT_TRUE(after.to_device({screen.right - 1, screen.bottom - 1}).x < 1920);
    }
}

}  // namespace
}  // namespace rc::platform::win32
