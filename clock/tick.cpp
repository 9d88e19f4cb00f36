// The once-a-second tick: the hands follow the local wall-clock time.
#include "app/form1.h"
#include "app/program.h"
#include "clock/geometry.h"

namespace rc {

void Form1::Timer1_Timer() {
    // One local-time reading feeds every hand and the chime test, so the hands and the chime
    // within a tick agree on one instant.
    const platform::LocalTime now = program_.native().local_time();
    CurMinute = now.minute;
    CurHour = now.hour;

    const clock::HandTips tips = clock::hand_tips(Face, CurHour, CurMinute, now.second);

    Line1.set_x2(tips.second.x);
    Line1.set_y2(tips.second.y);
    Line2.set_x2(tips.minute.x);
    Line2.set_y2(tips.minute.y);
    // hour_share comes from the same tips computation as the hour hand and is kept on the form.
    HourShare = tips.hour_share;
    Line3.set_x2(tips.hour.x);
    Line3.set_y2(tips.hour.y);

    if (clock::is_chime_second(CurMinute, now.second)) Pink();
}

}  // namespace rc
