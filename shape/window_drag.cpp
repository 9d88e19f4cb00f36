// Moving the clock: a press on the face (any button) and the clock, its knob and its hover bar
// follow the pointer, sampled every 50 ms, until the release. Pointer movement over the face brings
// up the hover bar and the knob. A press and release on the same pixel of the alarm indicator
// cancels the alarm.
#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/program.h"
#include "clock/topmost.h"
#include "common/units.h"
#include "shape/knob.h"
#include "shape/pointer_sampling.h"

namespace rc {

void Form1::GetKordinati() {
    UpdateKordinati(program_);
    const std::int32_t x = program_.MouseX * 15, y = program_.MouseY * 15;
    program_.Form1DX = round_to_int32(x - left());
    program_.Form1DY = round_to_int32(y - top());
    Form3& knob = program_.form3();
    program_.Form3DX = round_to_int32(x - knob.left());
    program_.Form3DY = round_to_int32(y - knob.top());
    Timer7.start();
}

void Form1::LostKordinati() { Timer7.stop(); }

void Form1::Timer7_Timer() {
    UpdateKordinati(program_);
    const std::int32_t x = program_.MouseX * 15, y = program_.MouseY * 15;
    set_left(x - program_.Form1DX);
    set_top(y - program_.Form1DY);
    // The knob follows even while hidden, so that it is in place when it is shown next.
    Form3& knob = program_.form3();
    knob.set_left(x - program_.Form3DX);
    knob.set_top(y - program_.Form3DY);
    // So does the hover bar, which the moves over the face place only where the clock stood at
    // their time: left there by the last of them, a fast drag's bar could end over the face, with
    // its close button where the user next clicks the clock.
    if (program_.has_form2()) place_bar(program_.form2());
}

void Form1::Image1_MouseDown() {
    GetKordinati();
    PressX = program_.MouseX;
    PressY = program_.MouseY;
}

void Form1::Image1_MouseUp() {
    LostKordinati();
    UpdateKordinati(program_);
    if (program_.MouseX == PressX && program_.MouseY == PressY) cancel_alarm();
}

void Form1::Form_MouseMove() {
    Label4.hide();
    smali();
    if (Line4.visible()) Timer5.start();

    Form2& bar = program_.form2();
    place_bar(bar);
    if (!bar.visible()) bar.show();

    Form3& knob = program_.form3();
    if (TopmostOff == 0) SetOnTop(program_.native(), knob.hwnd());
    if (!knob.visible()) {
        PlaceKnob(program_, Lach);
        knob.show();
        Label1.hide();
        if (program_.CountdownMin == 0) Lach.hide();
        else Timer2.start();
    }
}

}  // namespace rc
