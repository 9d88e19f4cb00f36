// Running the reminders: the countdown steps back once a minute and rings at zero; the alarm
// watcher rings every second of its minute on the 12-hour dial; the knob comes back after a drag
// or a hover; a click on the indicator cancels the alarm.

#include "app/form1.h"
#include "app/form3.h"
#include "app/program.h"
#include "clock/sound.h"
#include "shape/knob.h"

namespace rc {

void Form1::Timer2_Timer() {
    // A count that is already down (or was set to nothing) has nothing left to step.
    if (program_.CountdownMin <= 0) {
        program_.CountdownMin = 0;
        Timer2.stop();
        Label2.set_caption("");
        return;
    }
    program_.CountdownMin -= 1;
    Label2.set_caption(std::to_string(program_.CountdownMin) + " мин");
    const clock::Point tip = clock::countdown_tip(Face, program_.CountdownMin);
    Lach.set_x2(tip.x);
    Lach.set_y2(tip.y);
    PlaceKnob(program_, Lach);
    if (program_.CountdownMin == 0) {
        on_top_with_knob();
        show();
        PlayAlarm(program_);
        Timer2.stop();
        Label2.set_caption("");
    }
}

void Form1::Timer5_Timer() {
    const int hour = CurHour >= 12 ? CurHour - 12 : CurHour;
    // Hour 12 comes only from a handle straight above the pivot; it means the top of the dial, the
    // same as hour 0, and rings at 12:xx and 00:xx.
    const int alarm_hour = AlarmHour == 12 ? 0 : AlarmHour;
    if (AlarmMinute == CurMinute && hour == alarm_hour) {
        show();
        PlayAlarm(program_);
    }
}

void Form1::Timer3_Timer() {
    Timer3.stop();
    restore_knob();
}

void Form1::Timer4_Timer() {
    Timer4.stop();
    Timer3.stop();
    restore_knob();
}

void Form1::restore_knob() {
    PlaceKnob(program_, Lach);
    program_.form3().show();
    Label1.hide();
    Label4.hide();
    smali();
    if (Line4.visible()) Timer5.start();
    if (program_.CountdownMin == 0) Lach.hide();
}

void Form1::cancel_alarm() {
    Line4.set_line(Face.CenterX, Face.CenterY, Face.TipCenterX, Face.TopY + std::int16_t(3 * Face.Margin));
    AlarmHour = 0;
    AlarmMinute = 0;
    Line4.hide();
    Timer5.stop();
    Image1.hide();
    DragMode = 0;
}

}  // namespace rc
