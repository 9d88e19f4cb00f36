/*
 * Checks the pictures that the artwork functions build in code against what a viewer would see:
 * their sizes, that they come out identical on every call, opacity, colours in chosen regions and
 * a count of the dial's ticks. Pixels are read as packed 32-bit ARGB values through small channel
 * helpers. Each test builds its pictures fresh, so no state is shared between tests.
 */
#include "app/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace rc::artwork {
namespace {

using platform::Picture;

// Pixels are packed as 0xAARRGGBB, so 0xFF2E2E2E gives alpha 255 and red, green and blue of 46
// each.
int alpha(std::uint32_t p) { return int(p >> 24); }
int red(std::uint32_t p) { return int((p >> 16) & 0xFF); }
int green(std::uint32_t p) { return int((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return int(p & 0xFF); }

// Grey means red is within tolerance of green and green within tolerance of blue; red and blue are
// never compared directly, so with tolerance 3 they may differ by up to 6 and still pass.
bool is_grey(std::uint32_t p, int tolerance = 3) {
    return std::abs(red(p) - green(p)) <= tolerance && std::abs(green(p) - blue(p)) <= tolerance;
}

TEST(Artwork, PicturesHaveTheirSizes) {
    const struct {
        Picture pic;
        int w, h;
    } cases[] = {{dial(), 200, 200},         {alarm_indicator(), 32, 32}, {hide_button(), 26, 16},
                 {close_button(), 15, 16},   {knob(), 15, 16},            {program_icon(), 48, 48}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.pic.width, c.w);
        EXPECT_EQ(c.pic.height, c.h);
        // The buffer holds one ARGB value per pixel, so its length must equal width times height.
        EXPECT_EQ(c.pic.argb.size(), std::size_t(c.w) * std::size_t(c.h));
    }
}

TEST(Artwork, SameEveryTime) {
    // Two calls compare equal only if building a picture draws on no randomness or clock.
    EXPECT_EQ(dial().argb, dial().argb);
    EXPECT_EQ(program_icon().argb, program_icon().argb);
}

TEST(Artwork, DialIsOpaqueWithDarkCorners) {
    const Picture d = dial();
    for (std::uint32_t p : d.argb) ASSERT_EQ(alpha(p), 255);
    // (8, 8) is about 130 pixels from the centre, beyond the 96-pixel rim radius sampled below, so
    // it must be background too.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}, {8, 8}}) {
        EXPECT_EQ(d.at(x, y), 0xFF2E2E2Eu) << x << "," << y;
    }
}

TEST(Artwork, DialHasWhiteCentreAndGreyRim) {
    const Picture d = dial();
    // Nothing but the face within 40 pixels of the centre (the hands are drawn by the clock).
    for (int y = 60; y < 140; ++y) {
        for (int x = 60; x < 140; ++x) {
            // Distances are measured from each pixel's middle (x + 0.5, y + 0.5), so the disc of
            // radius 40 is symmetric about the centre at 100.
            if (std::hypot(x + 0.5 - 100, y + 0.5 - 100) > 40) continue;
            const std::uint32_t p = d.at(x, y);
            ASSERT_TRUE(is_grey(p, 0)) << x << "," << y;
            ASSERT_GE(red(p), 0xF4) << x << "," << y;
        }
    }
    // The rim, all the way round: grey, neither white nor black, lighter at the top left.
    int lightest = 0, darkest = 255;
    for (int deg = 0; deg < 360; deg += 15) {
        const double a = deg * std::numbers::pi / 180;
        // Samples every 15 degrees, 24 points in all, on a circle of radius 96; int() truncates
        // the coordinates toward zero.
        const int x = int(100 + 96 * std::cos(a)), y = int(100 + 96 * std::sin(a));
        const std::uint32_t p = d.at(x, y);
        EXPECT_TRUE(is_grey(p)) << deg;
        EXPECT_GT(red(p), 0x60) << deg;
        EXPECT_LT(red(p), 0xF8) << deg;
        lightest = std::max(lightest, red(p));
        darkest = std::min(darkest, red(p));
    }
    EXPECT_GT(lightest - darkest, 0x30);  // a gradient, not a flat ring
    // (32, 32) and (167, 167) mirror each other through the centre, so the top-left of the rim
    // must be lighter than the bottom-right.
    EXPECT_GT(red(d.at(32, 32)), red(d.at(167, 167)));
}

TEST(Artwork, DialHasTicksAndNumerals) {
    const Picture d = dial();
    const auto dark_pixels = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += red(d.at(x, y)) < 0x80;
        return n;
    };
    EXPECT_GT(dark_pixels(88, 27, 112, 47), 40);   // "12" below the top
    EXPECT_GT(dark_pixels(154, 90, 172, 110), 25);  // "3"
    EXPECT_GT(dark_pixels(90, 154, 110, 172), 25);  // "6"
    EXPECT_GT(dark_pixels(28, 90, 46, 110), 25);    // "9"
    EXPECT_GT(dark_pixels(98, 14, 102, 23), 15);    // the tick at twelve
    EXPECT_EQ(dark_pixels(90, 90, 110, 110), 0);    // nothing at the centre
    // Sixty ticks: walk round the tick ring and count dark runs.
    const auto dark_at = [&](int i) {
        // 3600 steps of a tenth of a degree each are fine enough to step into every one of the 60
        // ticks; angle 0 is at twelve and runs clockwise because y uses minus cosine.
        const double a = i * 2 * std::numbers::pi / 3600;
        return red(d.at(int(100 + 84 * std::sin(a)), int(100 - 84 * std::cos(a)))) < 0xA0;
    };
    int runs = 0;
    // Seeding with the last sample counts the tick that straddles twelve once, at its rising edge
    // near the end of the walk, and not again at i = 0.
    bool in_tick = dark_at(3599);  // the walk starts inside the tick at twelve
    for (int i = 0; i < 3600; ++i) {
        const bool dark = dark_at(i);
        runs += dark && !in_tick;
        in_tick = dark;
    }
    EXPECT_EQ(runs, 60);
}

void expect_transparent_corners(const Picture& p) {
    for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
        EXPECT_EQ(alpha(p.at(x, y)), 0) << x << "," << y;
    // The centre pixel must be fully opaque, so a picture that is transparent throughout fails.
    EXPECT_EQ(alpha(p.at(p.width / 2, p.height / 2)), 255);
}

TEST(Artwork, SmallPicturesHaveTransparentCorners) {
    expect_transparent_corners(program_icon());
    expect_transparent_corners(alarm_indicator());
    expect_transparent_corners(close_button());
    expect_transparent_corners(knob());
    expect_transparent_corners(hide_button());
}

TEST(Artwork, ButtonsAreTeal) {
    // Teal here means green and blue each at least 41 above red and within 15 of each other.
    const auto teal = [](std::uint32_t p) { return green(p) > red(p) + 40 && blue(p) > red(p) + 40 && std::abs(green(p) - blue(p)) < 16; };
    EXPECT_TRUE(teal(knob().at(9, 10)));
    EXPECT_TRUE(teal(close_button().at(7, 2)));
    EXPECT_TRUE(teal(hide_button().at(3, 11)));
    // The hide button's white bar and the close button's red cross.
    EXPECT_EQ(hide_button().at(13, 7) | 0xFF000000u, 0xFFFFFFFFu);
    const std::uint32_t cross = close_button().at(7, 8);
    EXPECT_GT(red(cross), 0xC0);
    EXPECT_LT(green(cross), 0x40);
}

TEST(Artwork, BellIsGold) {
    const std::uint32_t p = alarm_indicator().at(16, 16);
    EXPECT_GT(red(p), 0xC0);
    EXPECT_GT(green(p), 0x70);
    EXPECT_LT(blue(p), 0x50);
}

}  // namespace
}  // namespace rc::artwork
