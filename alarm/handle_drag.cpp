// The handle Label1: dragged round the dial it sets an alarm (first moved leftwards) or a countdown
// (first moved rightwards); the hand being set and the knob follow it.
#include "alarm/dial_arithmetic.h"
#include "app/form1.h"
#include "app/form3.h"
#include "app/program.h"
#include "common/units.h"
#include "shape/knob.h"
#include "shape/pointer_sampling.h"

namespace rc {

void Form1::Label1_MouseDown(const platform::MouseArgs& args) {
    UpdateKordinati(program_);
    GrabX = program_.MouseX;
    program_.DragOn = 1;
    program_.DragPrevX = round_to_int32(float(args.x) + Label1.left());
    program_.DragPrevY = round_to_int32(float(args.y) + Label1.top());
    // The knob shows where the handle is; the handle itself is not drawn while it is dragged.
    Label1.set_back_style(0);
    Label1.set_border_style(0);
    Timer2.stop();
    Timer4.stop();
    Timer3.stop();
}

void Form1::Label1_MouseMove(const platform::MouseArgs& args) {
    if (program_.DragOn != 1) {
        Timer4.start();
        return;
    }
    UpdateKordinati(program_);
    if (ModeChosen == 0 && GrabX - program_.MouseX >= 1) {
        DragMode = 1;
        ModeChosen = 1;
        Line4.show();
        Label4.show();
        Image1.show();
    } else if (ModeChosen == 0 && GrabX - program_.MouseX < 0) {
        Lach.show();
        Timer2.start();
        DragMode = 2;
        ModeChosen = 1;
    }

    const float cur_x = float(args.x) + Label1.left(), cur_y = float(args.y) + Label1.top();
    Label1.set_left(Label1.left() + (cur_x - float(program_.DragPrevX)));
    Label1.set_top(Label1.top() + (cur_y - float(program_.DragPrevY)));
    program_.DragPrevX = round_to_int32(cur_x);
    program_.DragPrevY = round_to_int32(cur_y);

    const float hx = Label1.left() + Label1.width() / 2, hy = Label1.top() + Label1.height() / 2;
    alarm::HandlePlace place;
    place.dx = hx - Face.CenterX;
    place.dy = (Face.CenterY - 8) - hy;
    place.pointer_above = (top() + height() / 2) / 15 >= program_.MouseY;
    const alarm::DialAngle angle = alarm::dial_angle(place, Pi);
    HandAngle = angle.angle;
    const alarm::Tip tip = alarm::hand_tip(angle, Face.CenterX, Face.CenterY, double((Face.CenterY + 8) - Face.TopY));

    if (DragMode == 2) {
        Lach.set_x2(tip.x);
        Lach.set_y2(tip.y);
        const std::int32_t minutes = alarm::countdown_minutes(angle);
        Label2.set_caption(std::to_string(minutes) + " мин");
        program_.CountdownMin = minutes;
        Label2.set_back_style(1);
        bring_to_front(Label2);
        PlaceKnob(program_, Lach);
        program_.form3().show();
    }
    if (DragMode == 1) {
        Line4.set_x2(tip.x);
        Line4.set_y2(tip.y);
        RightHalf = angle.right_half ? 1 : 0;
        const alarm::AlarmTime alarm = alarm::alarm_time(angle);
        Label4.set_caption(alarm.text);
        AlarmHour = alarm.hour;
        AlarmMinute = alarm.minute;
        PlaceKnob(program_, Line4);
        program_.form3().show();
    }
}

void Form1::Label1_MouseUp() {
    smali();
    DragMode = 0;
    ModeChosen = 0;
    program_.DragOn = 0;
    Label1.set_left(Lach.x2() - Label1.width() / 2);
    Label1.set_top(Lach.y2() - Label1.height() / 2);
    if (program_.CountdownMin != 0) {
        // The countdown runs from the release: a full minute to its first step, however long the
        // drag took since the mode was chosen.
        Timer2.restart();
    } else {
        Timer2.stop();
        Label2.set_caption("");
        Lach.hide();
    }
    on_top_with_knob();
    TopmostOff = 0;
    Label1.hide();
    Timer3.start();
    Label2.set_back_style(0);
    bring_to_front(Label2);
}

// The alarm hand at rest: the same angle, shortened to the length start-up gives it.
void Form1::smali() {
    if (DragMode != 1) return;
    const std::int16_t three = std::int16_t(3 * Face.Margin);
    const float length = (Face.CenterY - float(three)) - Face.TopY;
    alarm::DialAngle angle;
    angle.angle = HandAngle;
    angle.right_half = RightHalf == 1;
    const alarm::Tip tip = alarm::hand_tip(angle, Face.CenterX, Face.CenterY, length);
    Line4.set_x2(tip.x);
    Line4.set_y2(tip.y);
}

}  // namespace rc
