#pragma once
// A Canvas that draws into a Picture: the virtual backend's screen. Solid hands and discs are
// covered as the X11 program's canvas covers them (platform/stroke.h), so that a test sees the
// pixels a desktop shows; pictures, fills and dotted hands go through the software rasterizer.
// Text is not drawn: there is no font here, and nothing that uses this canvas needs to read the
// captions off the pixels.
#include "platform/canvas.h"
#include "platform/raster.h"

namespace rc::platform {

class RasterCanvas final : public Canvas {
public:
    // Draws only inside `clip` (target pixels).
    RasterCanvas(Picture& target, const PixelRect& clip) : target_(target), clip_(clip) {}

    void draw_picture(const Picture& picture, int x, int y) override;
    void fill_rect(const PixelRect& rect, std::uint32_t argb) override;
    void fill_ellipse(double left, double top, double right, double bottom, std::uint32_t fill,
                      std::uint32_t border) override;
    void draw_line(double x1, double y1, double x2, double y2, std::uint32_t argb, int width, bool dotted) override;
    void draw_text(const PixelRect&, const std::string&, const Font&, std::uint32_t) override {}

private:
    // Draws on a scratch copy of the clipped area, so that nothing spills outside the clip.
    template <class F>
    void clipped(F&& draw);
    PixelRect inside() const;  // the clip, within the target

    Picture& target_;
    PixelRect clip_;
};

}  // namespace rc::platform
