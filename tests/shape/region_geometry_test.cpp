/*
 * Checks region geometry in stages: outline_pieces turns control outlines (lines, boxes, shapes)
 * into integer RegionPieces, piece_mask turns one piece into the covered pixels of a window-sized
 * PixelMask, and combine_pieces joins all pieces by exclusive or. dense_pieces scales pieces for a
 * denser screen. covers restates the per-pixel coverage rules on doubled coordinates and is
 * checked against piece_mask on random pieces. Masks are compared through to_text, which gives
 * each row as "row:start-end" spans with the end excluded.
 */
#include "shape/region_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace rc::shape {
namespace {

using platform::PieceKind;
using platform::PixelMask;
using platform::PixelPoint;
using platform::RegionPiece;
using Kind = ControlOutline::Kind;

// Builds a Line outline from its two end points.
ControlOutline line(double x1, double y1, double x2, double y2) {
    ControlOutline c;
    c.kind = Kind::Line;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    return c;
}

// Builds a Box outline from its left and top edges and its size.
ControlOutline box(double l, double t, double w, double h) {
    ControlOutline c;
    c.kind = Kind::Box;
    c.left = l, c.top = t, c.width = w, c.height = h;
    return c;
}

// Reuses the box fields and adds the shape number and back style; kTransparent and kOpaque are the
// two back styles used.
ControlOutline shape(double l, double t, double w, double h, int kind, int back_style) {
    ControlOutline c = box(l, t, w, h);
    c.kind = Kind::Shape;
    c.shape = kind;
    c.back_style = back_style;
    return c;
}

constexpr int kTransparent = 0;
constexpr int kOpaque = 1;

// Sets the four edges and gives both corner sizes the same value.
RegionPiece boxed(PieceKind kind, int l, int t, int r, int b, int corner = 0) {
    RegionPiece p;
    p.kind = kind;
    p.left = l, p.top = t, p.right = r, p.bottom = b;
    p.corner_width = p.corner_height = corner;
    return p;
}
RegionPiece rect(int l, int t, int r, int b) { return boxed(PieceKind::Rectangle, l, t, r, b); }
RegionPiece ellipse(int l, int t, int r, int b) { return boxed(PieceKind::Ellipse, l, t, r, b); }
RegionPiece round_rect(int l, int t, int r, int b, int corner) {
    return boxed(PieceKind::RoundRectangle, l, t, r, b, corner);
}
// The points are kept in the order given, which decides the edges of a self-crossing shape.
RegionPiece quad(PixelPoint a, PixelPoint b, PixelPoint c, PixelPoint d) {
    RegionPiece p;
    p.kind = PieceKind::Quadrilateral;
    p.points[0] = a, p.points[1] = b, p.points[2] = c, p.points[3] = d;
    return p;
}

// ---- Pieces from controls ------------------------------------------------------------------

struct PiecesCase {
    std::string name;
    std::vector<ControlOutline> controls;
    std::vector<RegionPiece> pieces;
};

// The lambda at the end of the instantiation names each case after its name field.
class OutlinePieces : public ::testing::TestWithParam<PiecesCase> {};

// Whole vectors are compared, so the order of pieces counts too. A line widens by one on each
// side: across x when steep, across y otherwise. Exactly 45 degrees widens across y, while
// anything steeper, and a zero-length line, widens across x.
TEST_P(OutlinePieces, GivesTheseCoordinates) {
    EXPECT_EQ(outline_pieces(GetParam().controls), GetParam().pieces);
}

// Rounding is half to even and done once per coordinate at the end: box(0.5, 1.5, 10, 3) gives
// right round(10.5) = 10 and bottom round(4.5) = 4. Rounded shapes take a quarter of the shorter
// side as corner, so 30 gives 7.5 → 8 and 26 gives 6.5 → 6. Transparent shapes add an inner piece
// one pixel in at the top left; its right and bottom sit one in for rectangles and on the box's
// edge for the other shapes.
INSTANTIATE_TEST_SUITE_P(
    Controls, OutlinePieces,
    ::testing::Values(
        PiecesCase{"NoControls", {}, {}},
        PiecesCase{"TimerOrMenuItem", {ControlOutline{}}, {}},
        PiecesCase{"TransparentRectangleGivesOuterThenInner",
                   {shape(0, 0, 10, 6, 0, kTransparent)},
                   {rect(0, 0, 10, 6), rect(1, 1, 9, 5)}},
        PiecesCase{"VerticalLineIsSteep", {line(5, 0, 5, 20)}, {quad({4, 0}, {4, 20}, {6, 20}, {6, 0})}},
        PiecesCase{"LineAt45DegreesIsNotSteep", {line(0, 0, 10, 10)}, {quad({0, -1}, {10, 9}, {10, 11}, {0, 1})}},
        PiecesCase{"LineJustPast45DegreesIsSteep", {line(0, 0, 10, 11)}, {quad({-1, 0}, {9, 11}, {11, 11}, {1, 0})}},
        PiecesCase{"ZeroLengthLineIsSteep", {line(3, 3, 3, 3)}, {quad({2, 3}, {2, 3}, {4, 3}, {4, 3})}},
        PiecesCase{"FractionalLineRoundsHalfToEven",
                   {line(0.5, 2.5, 10.5, 3.5)},
                   {quad({0, 2}, {10, 2}, {10, 4}, {0, 4})}},
        PiecesCase{"LabelOfWidthZeroGivesNothingButLineAlwaysCounts",
                   {box(5, 5, 0, 10), line(0, 0, 0, 0)},
                   {quad({-1, 0}, {-1, 0}, {1, 0}, {1, 0})}},
        PiecesCase{"Form3KnobOval", {shape(0, 0, 16, 17, 2, kOpaque)}, {ellipse(0, 0, 16, 18)}},
        PiecesCase{"Form2TimerAndTwoImages",
                   {ControlOutline{}, box(0, 0, 26, 16), box(32, 0, 15, 16)},
                   {rect(0, 0, 26, 16), rect(32, 0, 47, 16)}},
        PiecesCase{"CircleInWideBoxIsCentredAcross", {shape(0, 0, 100, 60, 3, kOpaque)}, {ellipse(20, 0, 80, 60)}},
        PiecesCase{"CircleInTallBoxIsCentredDown", {shape(0, 0, 60, 100, 3, kOpaque)}, {ellipse(0, 20, 60, 80)}},
        PiecesCase{"OpaqueOval100x60", {shape(0, 0, 100, 60, 2, kOpaque)}, {ellipse(0, 0, 100, 60)}},
        PiecesCase{"OpaqueOval101x61", {shape(0, 0, 101, 61, 2, kOpaque)}, {ellipse(0, 0, 102, 62)}},
        PiecesCase{"TransparentRectangleKind0", {shape(0, 0, 100, 60, 0, kTransparent)},
                   {rect(0, 0, 100, 60), rect(1, 1, 99, 59)}},
        PiecesCase{"TransparentSquareKind1", {shape(0, 0, 100, 60, 1, kTransparent)},
                   {rect(20, 0, 80, 60), rect(21, 1, 79, 59)}},
        PiecesCase{"TransparentOvalKind2", {shape(0, 0, 100, 60, 2, kTransparent)},
                   {ellipse(0, 0, 100, 60), ellipse(1, 1, 100, 60)}},
        PiecesCase{"TransparentCircleKind3", {shape(0, 0, 100, 60, 3, kTransparent)},
                   {ellipse(20, 0, 80, 60), ellipse(21, 1, 80, 60)}},
        PiecesCase{"TransparentRoundedRectangleKind4", {shape(0, 0, 100, 60, 4, kTransparent)},
                   {round_rect(0, 0, 101, 61, 15), round_rect(1, 1, 100, 60, 15)}},
        PiecesCase{"TransparentRoundedSquareKind5", {shape(0, 0, 100, 60, 5, kTransparent)},
                   {round_rect(20, 0, 81, 61, 15), round_rect(21, 1, 80, 60, 15)}},
        PiecesCase{"RoundedCornerIsAQuarterOfTheShorterSideRounded",
                   {shape(0, 0, 30, 30, 4, kOpaque), shape(0, 0, 26, 40, 5, kOpaque)},
                   {round_rect(0, 0, 31, 31, 8), round_rect(0, 7, 27, 34, 6)}},
        PiecesCase{"EachCoordinateRoundedOnlyAtTheEnd", {box(0.5, 1.5, 10, 3)}, {rect(0, 2, 10, 4)}},
        PiecesCase{"OpaqueShapeOfWidthZeroGivesNothing", {shape(1, 0, 0, 4, 2, kOpaque)}, {}},
        PiecesCase{"TransparentShapeOfWidthZeroKeepsItsOuterPiece",
                   {shape(1, 0, 0, 4, 2, kTransparent)},
                   {ellipse(1, 0, 2, 4)}},
        PiecesCase{"UnknownShapeNumberGivesNothing", {shape(0, 0, 10, 10, 6, kOpaque)}, {}},
        PiecesCase{"ParkedControlStillGivesItsPiece", {box(-200, -200, 50, 20)}, {rect(-200, -200, -150, -180)}},
        PiecesCase{"HugeCoordinatesSaturate", {box(-1e12, 0, 1e13, 5)}, {rect(INT_MIN, 0, INT_MAX, 5)}}),
    [](const auto& info) { return info.param.name; });

// ---- Pixel coverage ------------------------------------------------------------------------

TEST(PieceMask, SmallEllipseIsExact) {
    // A pixel counts when its centre lies strictly inside. In row 0 the centre is 1.5 above the
    // middle, which leaves room only for columns 1 and 2.
    EXPECT_EQ(piece_mask(ellipse(0, 0, 4, 4), 10, 10).to_text(), "0:1-3;1:0-4;2:0-4;3:1-3");
}

TEST(PieceMask, RoundedRectangleCutsEachCornerByAQuarterEllipse) {
    // Each corner is a quarter of a 4 x 4 ellipse, so only the outermost pixel of rows 0 and 9 is
    // cut.
    EXPECT_EQ(piece_mask(round_rect(0, 0, 10, 10, 4), 12, 12).to_text(),
              "0:1-9;1:0-10;2:0-10;3:0-10;4:0-10;5:0-10;6:0-10;7:0-10;8:0-10;9:1-9");
}

TEST(PieceMask, RoundedRectangleRangesFromRectangleToEllipse) {
    // Corner sizes are clipped to the box's own width and height, so 37 (the full width) and 500
    // both give the ellipse.
    EXPECT_EQ(piece_mask(round_rect(3, 2, 40, 30, 0), 50, 50), piece_mask(rect(3, 2, 40, 30), 50, 50));
    EXPECT_EQ(piece_mask(round_rect(3, 2, 40, 30, 37), 50, 50), piece_mask(ellipse(3, 2, 40, 30), 50, 50));
    EXPECT_EQ(piece_mask(round_rect(3, 2, 40, 30, 500), 50, 50), piece_mask(ellipse(3, 2, 40, 30), 50, 50));
}

TEST(PieceMask, QuadrilateralAlongARectangleCoversTheRectangle) {
    const PixelMask expected = piece_mask(rect(2, 1, 7, 5), 10, 10);
    // Neither the starting corner nor the direction of travel changes the mask.
    EXPECT_EQ(piece_mask(quad({2, 1}, {2, 5}, {7, 5}, {7, 1}), 10, 10), expected);
    EXPECT_EQ(piece_mask(quad({7, 5}, {2, 5}, {2, 1}, {7, 1}), 10, 10), expected);
}

// The band runs from x 4 to 6, two pixels a row, for rows 0 to 19. Row 20 stays empty because its
// centres lie below the band's end.
TEST(PieceMask, VerticalLineBandIsTwoPixelsWide) {
    const auto pieces = outline_pieces({line(5, 0, 5, 20)});
    std::string expected;
    for (int y = 0; y < 20; ++y) expected += (y ? ";" : "") + std::to_string(y) + ":4-6";
    EXPECT_EQ(combine_pieces(pieces, 10, 25).to_text(), expected);
}

TEST(PieceMask, DiagonalLineBandIsExact) {
    // The band's ends cut rows 0 and 10 down to one pixel; every row between them holds two.
    const auto pieces = outline_pieces({line(0, 0, 10, 10)});
    EXPECT_EQ(combine_pieces(pieces, 12, 12).to_text(),
              "0:0-1;1:0-2;2:1-3;3:2-4;4:3-5;5:4-6;6:5-7;7:6-8;8:7-9;9:8-10;10:9-10");
}

TEST(PieceMask, SelfCrossingQuadrilateralFollowsTheAlternateRule) {
    // The edges cross at (5, 5), which leaves the left and right triangles covered and the gaps
    // above and below empty.
    const PixelMask bow_tie = piece_mask(quad({0, 0}, {10, 10}, {10, 0}, {0, 10}), 10, 10);
    EXPECT_TRUE(bow_tie.contains(1, 5));
    EXPECT_TRUE(bow_tie.contains(8, 5));
    EXPECT_FALSE(bow_tie.contains(5, 1));
    EXPECT_FALSE(bow_tie.contains(5, 8));
}

TEST(PieceMask, DegeneratePiecesCoverNothing) {
    // Reversed edges (right left of left, or bottom above top) give an empty piece, not a mirrored
    // one; quadrilaterals with collinear or repeated points enclose no area.
    for (const RegionPiece& p :
         {rect(10, 10, 0, 0), rect(0, 0, 0, 10), ellipse(0, 0, 10, 0), ellipse(10, 0, 0, 10),
          round_rect(5, 5, 4, 20, 3), quad({0, 0}, {5, 5}, {10, 10}, {2, 2}), quad({1, 1}, {1, 1}, {9, 1}, {9, 1})})
        EXPECT_TRUE(piece_mask(p, 20, 20).empty());
}

TEST(PieceMask, Form3KnobIsClippedToItsWindow) {
    const RegionPiece knob = ellipse(0, 0, 16, 18);
    // Clipping to a 15 x 16 window must keep exactly the pixels of the full mask that lie inside
    // it.
    const PixelMask whole = piece_mask(knob, 16, 18);
    const PixelMask clipped = piece_mask(knob, 15, 16);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(clipped.contains(x, y), whole.contains(x, y) && x < 15 && y < 16) << x << "," << y;
}

TEST(PieceMask, CircleIsASymmetricDisc) {
    // The pixel count must be within 0.5 % of the disc's area, and the mask must be unchanged by
    // mirroring across either axis and across the diagonal.
    const PixelMask disc = piece_mask(ellipse(0, 0, 200, 200), 200, 200);
    EXPECT_NEAR(double(disc.pixel_count()), std::numbers::pi * 100 * 100, 0.005 * std::numbers::pi * 100 * 100);
    EXPECT_TRUE(disc.contains(100, 100));
    EXPECT_TRUE(disc.contains(0, 100));
    EXPECT_TRUE(disc.contains(100, 199));
    EXPECT_FALSE(disc.contains(0, 0));
    EXPECT_FALSE(disc.contains(199, 0));
    EXPECT_FALSE(disc.contains(0, 199));
    EXPECT_FALSE(disc.contains(199, 199));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool in = disc.contains(x, y);
            ASSERT_EQ(in, disc.contains(199 - x, y)) << x << "," << y;
            ASSERT_EQ(in, disc.contains(x, 199 - y)) << x << "," << y;
            ASSERT_EQ(in, disc.contains(y, x)) << x << "," << y;
        }
}

TEST(PieceMask, HugeAndFarPiecesCostNothingAndClipExactly) {
    const int w = 50, h = 40;
    // A piece wholly outside the window covers nothing, while pieces spanning the whole int range
    // cover all 50 x 40 = 2000 pixels.
    EXPECT_TRUE(piece_mask(rect(-200, -200, -150, -180), w, h).empty());
    EXPECT_EQ(piece_mask(rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), w, h).pixel_count(), std::size_t(w * h));
    EXPECT_EQ(piece_mask(ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX), w, h).pixel_count(), std::size_t(w * h));
    EXPECT_EQ(piece_mask(round_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX), w, h).pixel_count(),
              std::size_t(w * h));
    EXPECT_TRUE(piece_mask(ellipse(-3000, -3000, -2000, -2000), w, h).empty());
    // Rising by one pixel across the whole 32-bit range: at the window the band's lower edge is
    // a hair below the centres of row 19 and its upper edge a hair below those of row 21.
    const auto band = outline_pieces({line(-1e12, 20, 1e12, 21)});
    EXPECT_EQ(combine_pieces(band, w, h).to_text(), "20:0-50;21:0-50");
}

// The coverage rules written per pixel, as plainly as possible, for small coordinates only.
bool covers(const RegionPiece& p, int x, int y) {
    using i64 = std::int64_t;
    const i64 px = 2 * x + 1, py = 2 * y + 1;  // doubled, so that pixel centres are integers
    // Doubled edges keep the test strict: for rect(2, 1, 7, 5) the centres 5 to 13 lie between 4
    // and 14, so columns 2 to 6 count.
    const auto in_box = [&](i64 l, i64 t, i64 r, i64 b) { return 2 * l < px && px < 2 * r && 2 * t < py && py < 2 * b; };
    // In doubled units the centre is l + r and the half-axes are w and h, so (dx/w)² + (dy/h)² < 1
    // becomes the product form with no division. A width or height of zero or less is rejected
    // before any product.
    const auto in_ellipse = [&](i64 l, i64 t, i64 r, i64 b) {
        const i64 w = r - l, h = b - t, dx = px - (l + r), dy = py - (t + b);
        return w > 0 && h > 0 && dx * dx * h * h + dy * dy * w * w < w * w * h * h;
    };
    switch (p.kind) {
        case PieceKind::Rectangle: return in_box(p.left, p.top, p.right, p.bottom);
        case PieceKind::Ellipse: return in_ellipse(p.left, p.top, p.right, p.bottom);
        // Corner sizes are clipped to the box. A pixel within a corner's width of a side and
        // within its height of the top or bottom must also lie in that corner's ellipse; every
        // other pixel inside the box counts.
        case PieceKind::RoundRectangle: {
            if (!in_box(p.left, p.top, p.right, p.bottom)) return false;
            const i64 cw = std::min(p.corner_width, p.right - p.left), ch = std::min(p.corner_height, p.bottom - p.top);
            const bool left = px < 2 * p.left + cw, right = px > 2 * p.right - cw;
            const bool top = py < 2 * p.top + ch, bottom = py > 2 * p.bottom - ch;
            const i64 cl = left ? p.left : p.right - cw, ct = top ? p.top : p.bottom - ch;
            return !((left || right) && (top || bottom)) || in_ellipse(cl, ct, cl + cw, ct + ch);
        }
        case PieceKind::Quadrilateral: {
            bool inside = false;
            for (int i = 0; i < 4; ++i) {
                PixelPoint a = p.points[i], b = p.points[(i + 1) % 4];
                if (a.y > b.y) std::swap(a, b);
                // Centres have odd doubled values and vertices even ones, so no vertex lies on a
                // centre's row, and horizontal edges are skipped.
                if (!(2 * a.y < py && py < 2 * b.y)) continue;
                // The edge crosses the centre's row on or left of the centre.
                if (i64(b.y - a.y) * (px - 2 * a.x) >= i64(b.x - a.x) * (py - 2 * a.y)) inside = !inside;
            }
            return inside;
        }
    }
    // Reached only by a kind outside the four handled above.
    return false;
}

TEST(PieceMask, MatchesThePerPixelRulesOnRandomPieces) {
    // A fixed seed makes any failure repeat on every run.
    std::mt19937 random(20240611);
    // Gives a value from lo to hi, both included.
    const auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    const int w = 40, h = 30;
    for (int n = 0; n < 2000; ++n) {
        RegionPiece p;
        // Cycles through PieceKind(0) to PieceKind(3), one piece of each in turn.
        p.kind = PieceKind(n % 4);
        // The ranges reach past the window on every side, and allow reversed edges and negative
        // corner sizes.
        p.left = pick(-10, 45), p.top = pick(-10, 35), p.right = pick(-10, 50), p.bottom = pick(-10, 40);
        p.corner_width = pick(-2, 30), p.corner_height = pick(-2, 30);
        for (PixelPoint& q : p.points) q = {pick(-10, 50), pick(-10, 40)};
        const PixelMask mask = piece_mask(p, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(mask.contains(x, y), covers(p, x, y)) << "piece " << n << " at " << x << "," << y;
    }
}

// ---- Exclusive or --------------------------------------------------------------------------

TEST(CombinePieces, EmptyListGivesAnEmptyMaskOfTheWindowSize) {
    // Even with no pieces, the mask keeps the window's size.
    const PixelMask mask = combine_pieces({}, 30, 20);
    EXPECT_TRUE(mask.empty());
    EXPECT_EQ(mask.width(), 30);
    EXPECT_EQ(mask.height(), 20);
}

TEST(CombinePieces, TransparentRectangleLeavesItsOutline) {
    const auto pieces = outline_pieces({shape(0, 0, 10, 6, 0, kTransparent)});
    // The outer 10 x 6 and inner 8 x 4 pieces cancel where they overlap, leaving a frame one pixel
    // wide.
    EXPECT_EQ(combine_pieces(pieces, 12, 8).to_text(),
              "0:0-10;1:0-1,9-10;2:0-1,9-10;3:0-1,9-10;4:0-1,9-10;5:0-10");
}

TEST(CombinePieces, TransparentShapesAreRingsAroundAnEmptyMiddle) {
    for (int kind = 0; kind <= 5; ++kind) {
        // The 110 x 70 window holds the rounded shapes' outer pieces, which reach 101 x 61.
        const PixelMask ring = combine_pieces(outline_pieces({shape(0, 0, 100, 60, kind, kTransparent)}), 110, 70);
        const PixelMask filled = combine_pieces(outline_pieces({shape(0, 0, 100, 60, kind, kOpaque)}), 110, 70);
        EXPECT_FALSE(ring.empty()) << "shape " << kind;
        EXPECT_FALSE(ring.contains(50, 30)) << "shape " << kind;
        EXPECT_TRUE(filled.contains(50, 30)) << "shape " << kind;
        EXPECT_LT(ring.pixel_count() * 5, filled.pixel_count()) << "shape " << kind;
    }
}

TEST(CombinePieces, Form2ImagesDoNotOverlap) {
    const auto pieces = outline_pieces({ControlOutline{}, box(0, 0, 26, 16), box(32, 0, 15, 16)});
    const PixelMask mask = combine_pieces(pieces, 47, 16);
    // The images cover 0 to 26 and 32 to 47 and leave a gap between them, so their pixel counts
    // simply add.
    EXPECT_EQ(mask.pixel_count(), std::size_t(26 * 16 + 15 * 16));
    EXPECT_EQ(mask.row(0), (std::vector<PixelMask::Span>{{0, 26}, {32, 47}}));
}

TEST(CombinePieces, OverlapOfTwoOpaquePiecesIsCutOut) {
    const auto disc = outline_pieces({shape(0, 0, 100, 100, 3, kOpaque)});
    // The 20 x 10 label at (40, 45) lies wholly inside the disc, so the exclusive or removes
    // exactly 200 pixels.
    const auto with_label = outline_pieces({shape(0, 0, 100, 100, 3, kOpaque), box(40, 45, 20, 10)});
    const PixelMask plain = combine_pieces(disc, 100, 100);
    const PixelMask holed = combine_pieces(with_label, 100, 100);
    EXPECT_TRUE(plain.contains(50, 50));
    EXPECT_FALSE(holed.contains(50, 50));
    EXPECT_TRUE(holed.contains(50, 20));
    EXPECT_EQ(holed.pixel_count(), plain.pixel_count() - 20 * 10);
}

TEST(CombinePieces, OrderDoesNotMatter) {
    const std::vector<RegionPiece> pieces{ellipse(0, 0, 60, 40), rect(10, 10, 80, 20), round_rect(30, 5, 70, 50, 12),
                                          quad({0, 0}, {50, 45}, {52, 45}, {2, 0})};
    const std::vector<RegionPiece> reversed(pieces.rbegin(), pieces.rend());
    // These pieces overlap one another, so this checks that exclusive or gives the same mask in
    // either order.
    EXPECT_EQ(combine_pieces(pieces, 90, 60), combine_pieces(reversed, 90, 60));
}

TEST(CombinePieces, PieceTwiceCancelsOut) {
    // Two copies of the same piece cancel completely.
    EXPECT_TRUE(combine_pieces({ellipse(3, 4, 50, 33), ellipse(3, 4, 50, 33)}, 60, 40).empty());
}

// ---- The outline on a denser screen --------------------------------------------------------

TEST(DensePieces, GrowEveryCoordinateRoundedHalfToEven) {
    const struct {
        std::string name;
        RegionPiece piece;
        double density;
        RegionPiece dense;
    } cases[] = {
        {"the clock's disc at 200 %", ellipse(0, 0, 200, 200), 2, ellipse(0, 0, 400, 400)},
        {"the knob at 150 %: 22.5 and 25.5 go to the even neighbour", ellipse(0, 0, 15, 17), 1.5,
         ellipse(0, 0, 22, 26)},
        {"a rounded box and its corners at 125 %", round_rect(2, 4, 30, 21, 6), 1.25, round_rect(2, 5, 38, 26, 8)},
        {"a hand's band at 175 %", quad({99, 100}, {99, 12}, {101, 12}, {101, 100}), 1.75,
         quad({173, 175}, {173, 21}, {177, 21}, {177, 175})},
        {"parked off the window", rect(-200, 5, -190, 9), 2, rect(-400, 10, -380, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each coordinate is multiplied by the density and rounded half to even: at 1.25, 30 →
        // 37.5 → 38, 21 → 26.25 → 26 and the corner 6 → 7.5 → 8; at 1.75, 99 → 173.25 → 173.
        EXPECT_EQ(dense_pieces({c.piece}, c.density), std::vector<RegionPiece>{c.dense});
    }
}

// The clock's outline, made for the screen, against the face as the screen draws it: a disc of
// 100 pixels' radius times the density. Within one device pixel of its edge either way will do;
// further in or out every pixel must be the disc's or not.
TEST(DensePieces, TheClocksOutlineFollowsTheDenseDiscToTheDevicePixel) {
    for (const double density : {1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(density);
        // The window is the dense size of the face; 200 at 1.75 gives 350 pixels.
        const int size = int(std::lround(200 * density));
        const PixelMask mask = combine_pieces(dense_pieces({ellipse(0, 0, 200, 200)}, density), size, size);
        const double c = size / 2.0, r = 100 * density;
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                // Pixel centres sit at +0.5; pixels within one device pixel of the edge are
                // allowed either way.
                if (d < r - 1) wrong += !mask.contains(x, y);
                if (d > r + 1) wrong += mask.contains(x, y);
            }
        EXPECT_EQ(wrong, 0);
        // The count may differ from πr² by at most 2πr, the area of a band two pixels wide around
        // the edge.
        EXPECT_NEAR(double(mask.pixel_count()), std::numbers::pi * r * r, 2 * std::numbers::pi * r);
    }
}

}  // namespace
}  // namespace rc::shape
