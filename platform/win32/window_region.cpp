#include "platform/win32/window_region.h"

namespace rc::platform::win32 {

namespace {

HRGN piece_region(const RegionPiece& p) {
    switch (p.kind) {
    case PieceKind::Rectangle:
        return CreateRectRgn(p.left, p.top, p.right, p.bottom);
    case PieceKind::Ellipse:
        return CreateEllipticRgn(p.left, p.top, p.right, p.bottom);
    case PieceKind::RoundRectangle:
        return CreateRoundRectRgn(p.left, p.top, p.right, p.bottom, p.corner_width, p.corner_height);
    case PieceKind::Quadrilateral: {
        POINT points[4];
        for (int i = 0; i < 4; ++i) points[i] = {p.points[i].x, p.points[i].y};
        return CreatePolygonRgn(points, 4, ALTERNATE);
    }
    }
    return nullptr;
}

}  // namespace

HRGN build_region(const WindowRegion& region) {
    HRGN accumulated = CreateRectRgn(0, 0, 0, 0);
    for (const RegionPiece& piece : region.pieces) {
        // A piece that cannot be made leaves the outline as it was.
        if (HRGN part = piece_region(piece)) {
            CombineRgn(accumulated, accumulated, part, RGN_XOR);
            DeleteObject(part);
        }
    }
    return accumulated;
}

}  // namespace rc::platform::win32
