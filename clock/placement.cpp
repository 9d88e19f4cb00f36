// Where the clock stands: a first start centres the design-time window on the primary screen with
// the face at its top-left corner; a reload puts the new face's centre where the old one's was;
// and the face is always wholly on the screens, moved onto them when they shrink or one goes.
#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/program.h"
#include "common/units.h"
#include "shape/screen_placement.h"

namespace rc {

void Form1::place_on_screens() {
    platform::PixelRect at = pixel_rect();
    if (program_.FaceCentre) {
        const int left = program_.FaceCentre->x - at.width() / 2, top = program_.FaceCentre->y - at.height() / 2;
        at = {left, top, left + at.width(), top + at.height()};
        program_.FaceCentre.reset();
    }
    at = shape::keep_on_screens(at, program_.native().screens());
    set_left(at.left * 15.0);
    set_top(at.top * 15.0);
}

// The knob and the hover bar go with the clock, so that they stay at its face.
void Form1::Form_ScreensChanged() {
    const platform::PixelRect was = pixel_rect();
    const platform::PixelRect now = shape::keep_on_screens(was, program_.native().screens());
    if (now == was) return;
    const double dx = (now.left - was.left) * 15.0, dy = (now.top - was.top) * 15.0;
    set_left(left() + dx);
    set_top(top() + dy);
    if (program_.has_form3()) {
        Form3& knob = program_.form3();
        knob.set_left(knob.left() + dx);
        knob.set_top(knob.top() + dy);
    }
    if (program_.has_form2()) place_bar(program_.form2());
}

// Right of the face box, a bar's height below the clock's top edge, where the screen has room.
void Form1::place_bar(Form2& bar) {
    const double left_twips = (double(Shape1.left()) + Shape1.width()) * 15 + left();
    const double top_twips = top() + bar.height();
    const int x = round_to_int32(left_twips / 15), y = round_to_int32(top_twips / 15);
    const platform::PixelRect& size = bar.pixel_rect();
    const platform::PixelRect wanted{x, y, x + size.width(), y + size.height()};
    const platform::PixelRect placed = shape::bar_beside_face(pixel_rect(), wanted, program_.native().screens());
    bar.set_left(placed.left * 15.0);
    bar.set_top(placed.top * 15.0);
}

}  // namespace rc
