// The banded union against a plain pixel count, and the shape a window system's region wants.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/rect_union.h"

namespace rc::platform {
namespace {

// Collects each pixel of the rectangles as an (x, y) pair, so pixels covered by several rectangles
// count once, and a rectangle with right <= left or bottom <= top adds nothing because its loops
// never run.
std::set<std::pair<int, int>> pixels(const std::vector<PixelRect>& rects) {
    std::set<std::pair<int, int>> out;
    for (const PixelRect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.insert({x, y});
    return out;
}

TEST(BandedUnion, SameUnionEachPixelOnceInBands) {
    // Seed 7 makes every run draw the same 300 rounds of up to 29 rectangles, with corners from -5
    // to 34 and sides of 0 to 11, so some are empty.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<PixelRect> rects;
        const int n = int(random() % 30);
        for (int i = 0; i < n; ++i) {
            const int x = int(random() % 40) - 5, y = int(random() % 40) - 5;
            rects.push_back({x, y, x + int(random() % 12), y + int(random() % 12)});
        }
        const std::vector<PixelRect> bands = banded_union(rects);
        EXPECT_EQ(pixels(bands), pixels(rects));
        std::size_t area = 0;
        // The set has already merged repeated pixels, so this sum matches its size only if no
        // pixel lies in two output rectangles.
        for (const PixelRect& r : bands) area += std::size_t(r.width() * r.height());
        EXPECT_EQ(area, pixels(rects).size()) << "no pixel twice";
        for (std::size_t i = 1; i < bands.size(); ++i) {
            const PixelRect &a = bands[i - 1], &b = bands[i];
            if (a.top == b.top) {
                EXPECT_EQ(a.bottom, b.bottom);
                EXPECT_LT(a.right, b.left) << "spans of a band neither overlap nor touch";
            } else {
                EXPECT_GE(b.top, a.bottom) << "bands in order, one below the other";
            }
        }
    }
}

TEST(BandedUnion, ASteepLineOfBoxesBecomesFewRectangles) {
    std::vector<PixelRect> boxes;
    // Each 6-row box starts 4 rows below the last, so neighbours overlap by 2 rows; the 20 boxes
    // run from row 10 to row 76 + 16 = 92 and merge into one column.
    for (int i = 0; i < 20; ++i) boxes.push_back({100, 10 + 4 * i, 103, 10 + 4 * i + 6});
    EXPECT_EQ(banded_union(boxes), (std::vector<PixelRect>{{100, 10, 103, 92}}));
    // Both rectangles have zero width, so there is nothing to cover.
    EXPECT_TRUE(banded_union({{0, 0, 0, 5}, {3, 3, 3, 3}}).empty());
}

}  // namespace
}  // namespace rc::platform
