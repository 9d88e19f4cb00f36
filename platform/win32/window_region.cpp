/*
 * Builds a window's outline as a GDI region in device pixels. Each piece is scaled from window
 * pixels, and the pieces are combined by XOR into one region that the caller owns.
 */
#include "platform/win32/window_region.h"

#include "platform/device_picture.h"

namespace rc::platform::win32 {

namespace {

HRGN piece_region(const RegionPiece& p, double scale) {
    const auto d = [scale](int v) { return device_pixels(v, scale); };
    switch (p.kind) {
    case PieceKind::Rectangle:
        return CreateRectRgn(d(p.left), d(p.top), d(p.right), d(p.bottom));
    case PieceKind::Ellipse:
        return CreateEllipticRgn(d(p.left), d(p.top), d(p.right), d(p.bottom));
    case PieceKind::RoundRectangle:
        return CreateRoundRectRgn(d(p.left), d(p.top), d(p.right), d(p.bottom), d(p.corner_width),
                                  d(p.corner_height));
    case PieceKind::Quadrilateral: {
        POINT points[4];
        for (int i = 0; i < 4; ++i) points[i] = {d(p.points[i].x), d(p.points[i].y)};
        return CreatePolygonRgn(points, 4, ALTERNATE);
    }
    }
    // A kind not handled by the switch gives no region, so build_region passes over it.
    return nullptr;
}

}  // namespace

HRGN build_region(const WindowRegion& region, double scale) {
    // Starts empty, so a region with no usable pieces stays empty.
    HRGN accumulated = CreateRectRgn(0, 0, 0, 0);
    for (const RegionPiece& piece : region.pieces) {
        // A piece that cannot be made leaves the outline as it was.
        if (HRGN part = piece_region(piece, scale)) {
            // XOR makes a piece inside another cut a hole, so a disc inside a larger disc leaves a
            // ring.
            CombineRgn(accumulated, accumulated, part, RGN_XOR);
            DeleteObject(part);
        }
    }
    return accumulated;
}

}  // namespace rc::platform::win32
