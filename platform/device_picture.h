#pragma once
// Pictures for a screen with more than one device pixel per window pixel (150 %, 200 %). The
// program lays out and draws in window pixels; where a canvas is finer, a picture is made again at
// the canvas's resolution so that it lands on device pixels one to one instead of being enlarged.
#include "platform/picture.h"
#include "platform/region.h"

namespace rc::platform {

// Device pixels for a length or a coordinate of `window_pixels` at `scale`: the nearest whole one.
int device_pixels(double window_pixels, double scale);
// A window rectangle on the device pixel grid, each edge rounded alike.
PixelRect device_rect(const PixelRect& rect, double scale);

// `picture` for `scale` device pixels per window pixel, device_pixels() of its width and height:
// drawn anew where the picture can be (the program's own artwork) and the scale enlarges it,
// otherwise resampled from its pixels.
Picture picture_at_scale(const Picture& picture, double scale);

// Draws the source rectangle (sx, sy, sw, sh) of `picture`, in its pixels, into `dest` of `target`,
// as Raster::draw_picture does; a picture that can be drawn anew is, at the size `dest` asks for,
// when that is larger than its own.
void draw_picture_sharp(Picture& target, const Picture& picture, double sx, double sy, double sw, double sh,
                        const PixelRect& dest);

// The picture last made for a scale, kept so that every paint does not make it again.
class DevicePicture {
public:
    const Picture& at(const Picture& source, double scale);
    void forget() { scale_ = 0; made_ = Picture(); }

private:
    double scale_ = 0;
    Picture made_;
};

}  // namespace rc::platform
