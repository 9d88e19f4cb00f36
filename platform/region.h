#pragma once
// A window's outline as the region builder hands it to a backend: the pieces it combined (for a
// backend with region objects of its own) and their exclusive-or as one pixel mask (for every other
// backend), so that all backends show the same outline.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rc::platform {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Half-open: left <= x < right, top <= y < bottom.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);      // smallest rectangle holding both
PixelRect intersect(const PixelRect& a, const PixelRect& b);  // empty when they do not meet

enum class PieceKind { Rectangle, Ellipse, RoundRectangle, Quadrilateral };

// One primitive of the region builder, with the integer coordinates handed to the platform.
struct RegionPiece {
    PieceKind kind = PieceKind::Rectangle;
    int left = 0, top = 0, right = 0, bottom = 0;  // Rectangle, Ellipse, RoundRectangle
    int corner_width = 0, corner_height = 0;       // RoundRectangle
    PixelPoint points[4] = {};                     // Quadrilateral, alternate fill
    friend bool operator==(const RegionPiece&, const RegionPiece&) = default;
};

// A set of pixels in window coordinates, kept as sorted half-open spans per row.
class PixelMask {
public:
    struct Span {
        int x0;
        int x1;
        friend bool operator==(const Span&, const Span&) = default;
    };

    PixelMask() = default;
    PixelMask(int width, int height);  // empty mask of that size; pixels outside it never belong

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const;
    bool empty() const;
    std::size_t pixel_count() const;

    const std::vector<Span>& row(int y) const { return rows_[std::size_t(y)]; }
    // Flips every pixel of [x0, x1) on row y, clipped to the mask.
    void toggle(int y, int x0, int x1);

    // Rows "y:x0-x1,x2-x3" joined by ";", top row first, empty rows left out.
    std::string to_text() const;

    friend bool operator==(const PixelMask&, const PixelMask&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::vector<Span>> rows_;
};

struct WindowRegion {
    std::vector<RegionPiece> pieces;  // in the order they were combined, each by exclusive or
    PixelMask mask;                   // their exclusive-or, clipped to the window
    // The same outline for a screen with `density` device pixels to the window pixel, clipped to
    // width x height device pixels: the pieces grown by the density and combined the same way, so
    // that the edge follows a disc drawn at that resolution instead of steps of whole window pixels.
    // Empty where nothing made it; the mask, enlarged, stands in.
    std::function<PixelMask(double density, int width, int height)> dense_mask;
};

// The outline for `density` device pixels to the window pixel, `width` x `height` device pixels:
// drawn anew where the region can be, else its mask enlarged.
PixelMask device_mask(const WindowRegion& region, double density, int width, int height);

}  // namespace rc::platform
