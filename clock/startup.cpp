// Start-up of the clock window: read the settings, put in the face picture at the chosen size, cut
// the window to the face, compute the centre and hand lengths, park the hands at 12 and show the
// clock on top with its knob.
#include <algorithm>
#include <cstddef>

#include "platform/runtime.h"

#include "app/form1.h"
#include "app/form4.h"
#include "app/program.h"
#include "settings/settings.h"
#include "shape/transparent_form.h"

namespace rc {

namespace {

std::size_t character_count(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void Form1::Form_Load() {
    program_.form4().check_size(LoadSettings(program_));
    Text1.set_caption(program_.SkinPath);

    // From here on a step that cannot be done is passed over: the built-in dial and size 1 stand in.
    if (character_count(program_.SkinPath) >= 4) {
        if (auto skin = program_.native().load_picture(program_.SkinPath)) set_picture(std::move(*skin));
    }
    Picture1.set_picture(picture());

    const platform::Picture& face = picture();
    const std::optional<double> d = program_.SizeDivisor.number();
    if (!d || !clock::usable_divisor(*d, face.width, face.height)) {
        // Size 1 stands in for a size there is none of (a first run, no settings file yet), and the
        // menu shows it as the size in force.
        program_.SizeDivisor = settings::SizeDivisor::integer(1);
        program_.form4().check_size(program_.SizeDivisor);
    }
    const double divisor = *program_.SizeDivisor.number();

    const double w = Picture1.width(), h = Picture1.height();  // twips
    paint_picture(face, 0, 0, w / 15, h / 15, 0, 0, w * divisor / 15, h * divisor / 15);
    set_width(w * (1 / divisor));
    set_height(h * (1 / divisor));
    place_on_screens();
    Shape1.set_width(w * (1 / divisor));
    Shape1.set_height(h * (1 / divisor));
    Picture1.set_left(-Picture1.width());
    Shape1.set_left(0);
    Shape1.set_top(0);
    Image1.set_left(-3000);
    Shape2.set_left(-3000);
    Pi = 3.14159265358979;
    Label4.set_left(-3000);
    // The handle waits with its right edge at the desktop's x 0, outside the window; a window that
    // reaches left of x 0 (on a monitor at negative coordinates) would hold it and have its box cut
    // into the outline, so there it waits just left of the window instead.
    Label1.set_left(std::min(-left(), 0.0) - Label1.width());

    // Only the face disc lies inside the window now, so the outline is the disc. Pixels from here on.
    MakeTransparent(*this);
    if (runtime().ended()) return;

    Image1.set_left(Shape1.width() / 2 - Image1.width() / 2);
    Image1.set_top(Shape1.height() / 3 - Image1.height());
    Line4.set_visible(false);
    Label4.set_left(Shape1.width() / 2 - Label4.width() / 2);
    Label4.set_top(Shape1.height() / 2 - Shape1.height() / 7);
    Label2.set_left(Shape1.width() / 2 - Label2.width() / 2);
    Label2.set_top(Shape1.height() / 2 + Shape1.height() / 7);
    Label2.set_caption("");
    Shape1.set_visible(false);
    Shape2.set_width(Shape1.width() / 30);
    Shape2.set_height(Shape1.height() / 30);
    Shape2.set_left(Shape1.width() / 2 - Shape2.width() / 2);
    Shape2.set_top(Shape1.height() / 2 - Shape2.height() / 2);

    Face = clock::face_geometry(Shape1.left(), Shape1.top(), Shape1.width(), Shape1.height());

    const float cx = Face.CenterX, cy = Face.CenterY, tip_x = Face.TipCenterX, top = Face.TopY;
    const std::int16_t three = std::int16_t(3 * Face.Margin), six = std::int16_t(6 * Face.Margin);
    Line1.set_line(cx, cy, tip_x, top);
    Line2.set_line(cx, cy, tip_x, top + three);
    Line3.set_line(cx, cy, tip_x, top + six);
    Lach.set_line(cx, cy, cx, top - 8);
    Lach.set_visible(false);
    Line4.set_line(cx, cy, tip_x, top + three);

    if (program_.TrayIconOn == 0) {
        SetTray();
        program_.TrayIconOn = 1;
        show();
    }
    on_top_with_knob();
}

}  // namespace rc
