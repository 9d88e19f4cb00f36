/*
 * Checks PixelMask, a width-by-height pixel set read back through to_text as half-open spans per
 * row, and unite and intersect on PixelRect. Toggle flips a span by exclusive or and clips it to
 * the mask, and the expected texts show the spans kept merged and sorted. Each parameterised
 * rectangle pair runs in both orders, so both functions must give the same result whichever
 * rectangle comes first.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

namespace rc::platform {
namespace {

TEST(PixelMask, NewMaskIsEmpty) {
    const PixelMask mask(8, 4);
    EXPECT_TRUE(mask.empty());
    EXPECT_EQ(mask.pixel_count(), 0u);
    EXPECT_EQ(mask.to_text(), "");
    EXPECT_FALSE(mask.contains(0, 0));
}

TEST(PixelMask, ToggleIsExclusiveOrAndKeepsSpansCanonical) {
    PixelMask mask(20, 3);
    mask.toggle(1, 2, 5);
    mask.toggle(1, 5, 8);  // touching spans merge
    EXPECT_EQ(mask.to_text(), "1:2-8");
    mask.toggle(1, 3, 4);  // overlap is cut out
    EXPECT_EQ(mask.to_text(), "1:2-3,4-8");
    // Toggling the whole row inverts it: the gaps 0-2, 3-4 and 8-20 become the spans.
    mask.toggle(1, 0, 20);
    EXPECT_EQ(mask.to_text(), "1:0-2,3-4,8-20");
    // Undoing every remaining span clears the row, and the emptied mask must compare equal to a
    // new one.
    mask.toggle(1, 0, 20);
    mask.toggle(1, 2, 3);
    mask.toggle(1, 4, 8);
    EXPECT_TRUE(mask.empty());
    EXPECT_EQ(mask, PixelMask(20, 3));
}

TEST(PixelMask, ToggleClipsToTheMask) {
    PixelMask mask(10, 2);
    // Rows -1 and 2 lie outside height 2; -200..3 clips to 0..3, 7..2000000000 to 7..10, 12..15
    // lies past width 10 and 5..5 is empty, leaving 3 + 3 = 6 pixels.
    mask.toggle(-1, 0, 10);
    mask.toggle(2, 0, 10);
    mask.toggle(0, -200, 3);
    mask.toggle(1, 7, 2000000000);
    mask.toggle(1, 12, 15);
    mask.toggle(0, 5, 5);
    EXPECT_EQ(mask.to_text(), "0:0-3;1:7-10");
    EXPECT_EQ(mask.pixel_count(), 6u);
}

TEST(PixelMask, ContainsFollowsHalfOpenSpans) {
    PixelMask mask(10, 3);
    mask.toggle(1, 2, 4);
    mask.toggle(1, 6, 7);
    // Running x from -1 to 10 also probes both columns just outside the mask; the span 2-4 holds 2
    // and 3 but not 4.
    for (int x = -1; x <= 10; ++x)
        EXPECT_EQ(mask.contains(x, 1), x == 2 || x == 3 || x == 6) << "x=" << x;
    EXPECT_FALSE(mask.contains(2, 0));
    EXPECT_FALSE(mask.contains(2, -1));
    EXPECT_FALSE(mask.contains(2, 3));
}

TEST(PixelMask, TextListsRowsTopFirstAndLeavesEmptyRowsOut) {
    PixelMask mask(10, 6);
    // Row 4 is toggled before row 0, yet the text lists row 0 first and leaves out the empty rows
    // between.
    mask.toggle(4, 1, 2);
    mask.toggle(0, 0, 10);
    mask.toggle(4, 5, 9);
    EXPECT_EQ(mask.to_text(), "0:0-10;4:1-2,5-9");
}

TEST(PixelMask, NegativeSizeIsAnEmptyMask) {
    PixelMask mask(-5, -1);
    EXPECT_EQ(mask.width(), 0);
    EXPECT_EQ(mask.height(), 0);
    mask.toggle(0, 0, 1);
    EXPECT_TRUE(mask.empty());
}

// United is the bounding box of both rectangles; common is their overlap, or the default rectangle
// when they share no pixel.
struct RectCase {
    PixelRect a, b, united, common;
};

class PixelRectPairs : public ::testing::TestWithParam<RectCase> {};

TEST_P(PixelRectPairs, UniteAndIntersect) {
    const RectCase& c = GetParam();
    EXPECT_EQ(unite(c.a, c.b), c.united);
    EXPECT_EQ(unite(c.b, c.a), c.united);
    EXPECT_EQ(intersect(c.a, c.b), c.common);
    EXPECT_EQ(intersect(c.b, c.a), c.common);
}

INSTANTIATE_TEST_SUITE_P(Rects, PixelRectPairs,
                         ::testing::Values(
                             // overlapping
                             RectCase{{0, 0, 10, 10}, {5, 5, 20, 15}, {0, 0, 20, 15}, {5, 5, 10, 10}},
                             // touching edges share no pixel
                             RectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 20, 10}, {}},
                             // apart
                             RectCase{{-30, -30, -20, -20}, {5, 5, 6, 6}, {-30, -30, 6, 6}, {}},
                             // one inside the other
                             RectCase{{0, 0, 100, 100}, {10, 20, 30, 40}, {0, 0, 100, 100}, {10, 20, 30, 40}},
                             // an empty rectangle does not stretch the union
                             RectCase{{50, 50, 50, 60}, {5, 5, 6, 6}, {5, 5, 6, 6}, {}},
                             RectCase{{3, 3, 3, 3}, {7, 7, 1, 1}, {}, {}}));

}  // namespace
}  // namespace rc::platform
