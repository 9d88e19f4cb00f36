/*
 * Turns each control into an outline record. It has the geometry layer make pieces and a pixel
 * mask at the form's pixel size, then gives the form that region, with a callback that rebuilds
 * the mask for other densities.
 */
#include "shape/transparent_form.h"

#include "platform/runtime.h"
#include "shape/region_geometry.h"

namespace rc {

namespace {

shape::ControlOutline outline_of(const platform::Control& c) {
    using Kind = shape::ControlOutline::Kind;
    shape::ControlOutline o;
    switch (c.kind()) {
    case platform::ControlKind::Line:
        o.kind = Kind::Line;
        o.x1 = c.x1();
        o.y1 = c.y1();
        o.x2 = c.x2();
        o.y2 = c.y2();
        // A line returns here, with only its endpoints set and its box fields left at zero.
        return o;
    case platform::ControlKind::Shape:
        o.kind = Kind::Shape;
        o.shape = c.shape();
        o.back_style = c.back_style();
        break;
    default:
        o.kind = Kind::Box;
        break;
    }
    o.left = c.left();
    o.top = c.top();
    o.width = c.width();
    o.height = c.height();
    return o;
}

}  // namespace

void MakeTransparent(platform::Form& form) {
    // Done first, so every coordinate read below is already in pixels.
    form.switch_to_pixels();
    // A framed form stops here, with no region set.
    if (form.border_style() != 0) {
        form.runtime().fatal("Change the borderstyle to 0!", "ACK!", 16);
        return;
    }
    std::vector<shape::ControlOutline> outlines;
    outlines.reserve(form.controls().size());
    for (const auto& control : form.controls()) outlines.push_back(outline_of(*control));

    platform::WindowRegion region;
    region.pieces = shape::outline_pieces(outlines);
    const platform::PixelRect& rect = form.pixel_rect();
    region.mask = shape::combine_pieces(region.pieces, rect.width(), rect.height());
    // The pieces are copied into the closure, so the callback still has them after the region is
    // moved into the form.
    region.dense_mask = [pieces = region.pieces](double density, int width, int height) {
        return shape::combine_pieces(shape::dense_pieces(pieces, density), width, height);
    };
    form.set_region(std::move(region));
}

}  // namespace rc
