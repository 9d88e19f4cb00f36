/*
 * Makes pictures for a finer device scale and keeps the last one made. draw_picture_sharp either
 * resamples the picture's pixels or has the picture redrawn when it must be enlarged.
 * picture_at_scale uses it to fill a whole new picture, and DevicePicture::at calls
 * picture_at_scale only when the scale asked for changes.
 */
#include "platform/device_picture.h"

#include <cmath>

#include "platform/raster.h"

namespace rc::platform {

// lround rounds halves away from zero: 3 window pixels at scale 1.5 are 4.5, which becomes 5.
int device_pixels(double window_pixels, double scale) { return int(std::lround(window_pixels * scale)); }

PixelRect device_rect(const PixelRect& rect, double scale) {
    return {device_pixels(rect.left, scale), device_pixels(rect.top, scale), device_pixels(rect.right, scale),
            device_pixels(rect.bottom, scale)};
}

void draw_picture_sharp(Picture& target, const Picture& picture, double sx, double sy, double sw, double sh,
                        const PixelRect& dest) {
    if (picture.empty() || !(sw > 0) || !(sh > 0) || dest.empty()) return;
    // Drawn anew only to enlarge: shrinking the picture's own pixels by area averaging looks as good
    // and keeps a small clock at a standard density exactly as it has always been.
    const double enlarge = std::max(dest.width() / sw, dest.height() / sh);
    if (!picture.redraw || enlarge <= 1.0) {
        Raster(target).draw_picture(picture, sx, sy, sw, sh, dest);
        return;
    }
    const Picture finer = picture.redraw(enlarge);
    // The source rectangle is scaled by how much larger the redrawn picture is, so the same part
    // of the artwork is taken. Redrawn at twice the size, sx of 10 becomes 20.
    const double fx = double(finer.width) / picture.width, fy = double(finer.height) / picture.height;
    Raster(target).draw_picture(finer, sx * fx, sy * fy, sw * fx, sh * fy, dest);
}

Picture picture_at_scale(const Picture& picture, double scale) {
    // The result is at least 1 by 1, even for an empty source.
    Picture made(std::max(1, device_pixels(picture.width, scale)), std::max(1, device_pixels(picture.height, scale)));
    if (picture.empty()) return made;
    draw_picture_sharp(made, picture, 0, 0, picture.width, picture.height, {0, 0, made.width, made.height});
    made.opaque = picture.opaque;
    return made;
}

const Picture& DevicePicture::at(const Picture& source, double scale) {
    // The cache is keyed on the scale alone, so a new source at the same scale gets the old
    // picture back. A changed source needs forget() first, as Control::set_picture does.
    if (scale != scale_) {
        made_ = picture_at_scale(source, scale);
        scale_ = scale;
    }
    return made_;
}

}  // namespace rc::platform
