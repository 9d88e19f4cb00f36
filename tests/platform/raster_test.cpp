#include "platform/raster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rc::platform {
namespace {

int alpha(std::uint32_t p) { return int(p >> 24); }
int red(std::uint32_t p) { return int((p >> 16) & 0xFF); }
int green(std::uint32_t p) { return int((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return int(p & 0xFF); }

double total_coverage(const Picture& pic) {
    double sum = 0;
    for (std::uint32_t p : pic.argb) sum += alpha(p) / 255.0;
    return sum;
}

TEST(Raster, SourceOverWithStraightAlpha) {
    Picture pic(2, 1, 0);
    pic.at(0, 0) = 0xFF0000FFu;  // opaque blue
    Raster r(pic);
    r.fill_rect({0, 0, 2, 1}, 0x80FF0000u);  // half-transparent red
    // Over opaque blue: mixed half and half, still opaque.
    EXPECT_EQ(alpha(pic.at(0, 0)), 255);
    EXPECT_NEAR(red(pic.at(0, 0)), 128, 1);
    EXPECT_NEAR(blue(pic.at(0, 0)), 127, 1);
    // Over nothing: the colour itself at half alpha, not darkened towards black.
    EXPECT_NEAR(alpha(pic.at(1, 0)), 128, 1);
    EXPECT_EQ(pic.at(1, 0) & 0xFFFFFFu, 0xFF0000u);
}

TEST(Raster, FilledEllipseCoversItsAreaAndIsSymmetric) {
    Picture pic(64, 64, 0);
    const double radius = 20.3;
    Raster(pic).fill_ellipse(32, 32, radius, radius, 0xFFFFFFFFu);
    EXPECT_NEAR(total_coverage(pic), std::numbers::pi * radius * radius, 0.003 * std::numbers::pi * radius * radius);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int a = alpha(pic.at(x, y));
            ASSERT_EQ(a, alpha(pic.at(63 - x, y))) << x << "," << y;
            ASSERT_EQ(a, alpha(pic.at(x, 63 - y))) << x << "," << y;
            ASSERT_EQ(a, alpha(pic.at(y, x))) << x << "," << y;
        }
    }
    EXPECT_EQ(alpha(pic.at(32, 32)), 255);
    EXPECT_EQ(alpha(pic.at(0, 0)), 0);
    // Antialiased: the edge has partial pixels.
    int partial = 0;
    for (std::uint32_t p : pic.argb) partial += alpha(p) > 0 && alpha(p) < 255;
    EXPECT_GT(partial, 60);
}

TEST(Raster, DottedLineCoversAboutHalfOfTheSolidOne) {
    Picture solid(100, 20, 0), dotted(100, 20, 0);
    Raster(solid).draw_line(10, 10, 90, 10, 3, 0xFF000000u);
    Raster(dotted).draw_line(10, 10, 90, 10, 3, 0xFF000000u, true);
    const double s = total_coverage(solid), d = total_coverage(dotted);
    EXPECT_NEAR(s, 80 * 3 + std::numbers::pi * 1.5 * 1.5, 1.0);  // band plus two round ends
    EXPECT_GT(d, 0.25 * s);
    EXPECT_LT(d, 0.6 * s);
    // Gaps between the dots: the centre row is not covered throughout.
    int empty = 0;
    for (int x = 10; x < 90; ++x) empty += alpha(dotted.at(x, 10)) == 0;
    EXPECT_GT(empty, 20);
}

// Draws a uniform picture through the scaler into a target filled with a sentinel.
void expect_uniform(int src_w, int src_h, PixelRect dest) {
    const std::uint32_t colour = 0xFF3A7BC4u, sentinel = 0xFF102030u;
    const Picture src(src_w, src_h, colour);
    Picture target(120, 90, sentinel);
    Raster(target).draw_picture(src, 0, 0, src_w, src_h, dest);
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            ASSERT_EQ(target.at(x, y), dest.contains(x, y) ? colour : sentinel)
                << src_w << "x" << src_h << " -> " << dest.width() << "x" << dest.height() << " at " << x << "," << y;
}

TEST(Raster, UniformPictureKeepsItsColourAtAnyScale) {
    expect_uniform(200, 200, {5, 7, 25, 27});   // shrink by 10
    expect_uniform(200, 200, {3, 4, 36, 37});   // shrink by a fraction
    expect_uniform(13, 9, {13, 9, 26, 18});     // same size
    expect_uniform(7, 5, {1, 2, 51, 88});       // enlarge
    expect_uniform(40, 3, {10, 10, 30, 70});    // shrink one way, enlarge the other
}

TEST(Raster, DestinationIsClippedToTheTarget) {
    const Picture src(10, 10, 0xFFFF0000u);
    Picture target(20, 20, 0);
    Raster(target).draw_picture(src, 0, 0, 10, 10, {-10, -10, 10, 10});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target.at(x, y), (x < 10 && y < 10) ? 0xFFFF0000u : 0u);
}

TEST(Raster, ShrinkingAveragesTheArea) {
    Picture src(200, 200, 0xFFFFFFFFu);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 105; ++x) src.at(x, y) = 0xFF000000u;
    Picture dst(20, 20, 0);
    Raster(dst).draw_picture(src, 0, 0, 200, 200, {0, 0, 20, 20});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::uint32_t p = dst.at(x, y);
            ASSERT_EQ(alpha(p), 255);
            const int expected = x < 10 ? 0 : x > 10 ? 255 : 128;  // pixel 10 sees 100..110: half of each
            ASSERT_NEAR(red(p), expected, 1) << x << "," << y;
            ASSERT_EQ(red(p), green(p));
            ASSERT_EQ(red(p), blue(p));
        }
    }
}

TEST(Raster, ShrinkingAFineCheckerboardGivesFlatGrey) {
    Picture src(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) src.at(x, y) = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    Picture dst(10, 10, 0);
    Raster(dst).draw_picture(src, 0, 0, 100, 100, {0, 0, 10, 10});
    for (std::uint32_t p : dst.argb) ASSERT_NEAR(red(p), 128, 1);  // no aliasing
}

TEST(Raster, SourceBeyondThePictureIsTransparent) {
    const Picture src(10, 10, 0xFFFF0000u);
    {  // same scale, shifted half out to the left
        Picture dst(20, 10, 0);
        Raster(dst).draw_picture(src, -10, 0, 20, 10, {0, 0, 20, 10});
        for (int x = 0; x < 20; ++x) EXPECT_EQ(dst.at(x, 5), x < 10 ? 0u : 0xFFFF0000u) << x;
    }
    {  // enlarged: only the quarter that shows the picture is painted
        Picture dst(40, 40, 0);
        Raster(dst).draw_picture(src, 5, 5, 10, 10, {0, 0, 40, 40});
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(dst.at(x, y), (x < 20 && y < 20) ? 0xFFFF0000u : 0u) << x << "," << y;
    }
    {  // shrunk: a destination pixel half over the picture is half transparent
        Picture dst(3, 1, 0);
        Raster(dst).draw_picture(src, 0, 0, 15, 10, {0, 0, 3, 1});
        EXPECT_EQ(dst.at(0, 0), 0xFFFF0000u);
        EXPECT_NEAR(alpha(dst.at(1, 0)), 255, 1);
        EXPECT_EQ(dst.at(2, 0), 0u);
    }
    {  // entirely beyond
        Picture dst(5, 5, 0xFF00FF00u);
        Raster(dst).draw_picture(src, 50, 50, 10, 10, {0, 0, 5, 5});
        for (std::uint32_t p : dst.argb) ASSERT_EQ(p, 0xFF00FF00u);
    }
}

TEST(Raster, HugeRectanglesCostOnlyWhatTheyShow) {
    const Picture src(10, 10, 0xFFFF0000u);
    Picture dst(100, 100, 0);
    Raster r(dst);
    const auto start = std::chrono::steady_clock::now();
    // A source rectangle of 1e18 square pixels around a small picture.
    r.draw_picture(src, -1e9, -1e9, 2e9, 2e9, {0, 0, 100, 100});
    // A destination a billion pixels wide, clipped to the 100 x 100 target.
    r.draw_picture(src, 0, 0, 10, 10, {-1000000000, -1000000000, 1000000000, 1000000000});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration<double>(elapsed).count(), 1.0);
    // The second call shows the picture's centre enlarged over the whole target.
    for (std::uint32_t p : dst.argb) ASSERT_EQ(p, 0xFFFF0000u);
}

TEST(Raster, NothingOutsideTheTargetAndNoNonsense) {
    Picture pic(10, 10, 0);
    Raster r(pic);
    r.fill_ellipse(-100, -100, 5, 5, 0xFFFFFFFFu);
    r.fill_ellipse(5, 5, 0, 5, 0xFFFFFFFFu);
    r.fill_ellipse(5, 5, NAN, 5, 0xFFFFFFFFu);
    r.draw_line(5, 5, 5, 5, 0, 0xFFFFFFFFu);
    r.fill_rect({-5, -5, 0, 20}, 0xFFFFFFFFu);
    r.draw_picture(Picture(), 0, 0, 1, 1, {0, 0, 10, 10});
    r.draw_picture(Picture(4, 4, 0xFFFFFFFFu), 0, 0, 0, 4, {0, 0, 10, 10});
    for (std::uint32_t p : pic.argb) ASSERT_EQ(p, 0u);
}

}  // namespace
}  // namespace rc::platform
