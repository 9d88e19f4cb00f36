/*
 * Reads the handle's offset from the pivot as a dial angle, then reads that angle as a hand tip,
 * countdown minutes or an alarm hour and minute; the other functions take the DialAngle that
 * dial_angle returns.
 */
#include "alarm/dial_arithmetic.h"

#include <algorithm>
#include <cmath>

#include "clock/geometry.h"
#include "settings/number_text.h"

namespace rc::alarm {

using clock::kHalfTurn;

DialAngle dial_angle(const HandlePlace& place, double pi) {
    DialAngle a;
    a.right_half = place.dx > 0;
    // A vertical offset has no slope, and dx of 0 also falls on the left half.
    if (place.dx == 0) {
        a.angle = place.pointer_above ? -pi / 2 : pi / 2;
    } else {
        const float slope = place.dy / place.dx;
        a.angle = std::atan(double(slope));
    }
    return a;
}

Tip hand_tip(const DialAngle& a, float center_x, float center_y, double length) {
    const double s = std::sin(a.angle) * length, c = std::cos(a.angle) * length;
    // Screen y grows downwards, so the sine is subtracted; atan only spans a half turn, so the
    // left half mirrors the tip through the pivot.
    if (a.right_half) return {center_x + c, center_y - s};
    return {center_x - c, center_y + s};
}

std::int32_t countdown_minutes(const DialAngle& a) {
    // Angle 0 on the right half gives (half / 2) / (half / 30) = 15 minutes.
    double m = std::floor((kHalfTurn / 2 - a.angle) / (kHalfTurn / 30));
    if (!a.right_half) m += 30;
    // The negated test also turns a NaN count into 0.
    if (!(m >= 0)) return 0;
    return std::int32_t(std::min(m, 60.0));
}

AlarmTime alarm_time(const DialAngle& a) {
    double v;
    if (a.right_half) {
        // On this half the hour is rounded to two decimals through its text before its whole part
        // is taken, so 4.996 reads as 5, not 4.
        const std::string text = settings::format_fixed2(((1.570796 - a.angle) / 0.1047198) / 5);
        v = settings::leading_number(text);
    } else {
        // Angle 0 here gives (15 + 30) / 5 = 9, read as 9 : 00.
        v = ((kHalfTurn / 2 - a.angle) / (kHalfTurn / 30) + 30) / 5;
    }
    AlarmTime t;
    t.hour = int(std::trunc(v));
    t.minute = std::int32_t(std::floor((v - t.hour) * 60));
    std::string minute_text = std::to_string(t.minute);
    if (minute_text.size() < 2) minute_text = "0" + minute_text;
    t.text = "Аларма в " + std::to_string(t.hour) + " : " + minute_text;
    return t;
}

}  // namespace rc::alarm
