#pragma once
// The geometry layer of the region builder: what each control contributes to a window's outline,
// and the exclusive-or of those pieces as a pixel mask. No window system here.
#include <vector>

#include "platform/region.h"

namespace rc::shape {

// What the builder reads of one control, already in window pixels (real numbers; fractional
// values are normal because the stored values were twips).
struct ControlOutline {
    enum class Kind {
        Line,   // x1, y1, x2, y2
        Shape,  // left, top, width, height, shape (0..5), back_style (0 transparent, 1 opaque)
        Box,    // any other control with a size: left, top, width, height
        None,   // timers, menu items: nothing to contribute
    };
    Kind kind = Kind::None;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double left = 0, top = 0, width = 0, height = 0;
    int shape = 0;
    int back_style = 1;
};

// The pieces in the order they are combined (a transparent shape gives its outer piece, then its
// inner one). Coordinates are rounded half to even at the end of each formula. A Box of width
// exactly 0 gives nothing, and a Shape of width 0 gives no piece of its own (a transparent one still
// gives its outer piece, which is combined before the width test); a Line always gives its band.
std::vector<platform::RegionPiece> outline_pieces(const std::vector<ControlOutline>& controls);

// The pieces for a screen with `density` device pixels to the window pixel: every coordinate
// multiplied by it, rounded half to even.
std::vector<platform::RegionPiece> dense_pieces(const std::vector<platform::RegionPiece>& pieces, double density);

// The pixels covered by one piece, as the platform's region functions cover them: a pixel belongs
// when its centre lies inside (ellipses inscribed in the half-open box; quadrilaterals by the
// alternate rule), clipped to width x height.
platform::PixelMask piece_mask(const platform::RegionPiece& piece, int width, int height);

// Exclusive-or of all pieces, clipped to width x height: a pixel belongs when an odd number of
// pieces cover it.
platform::PixelMask combine_pieces(const std::vector<platform::RegionPiece>& pieces, int width, int height);

}  // namespace rc::shape
