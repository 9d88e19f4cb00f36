/*
 * Stateless float arithmetic: it derives the face's centre, margin and hand lengths from the dial
 * box, puts each tip on its hand's circle, and answers the chime and divisor questions.
 */
#include "clock/geometry.h"

#include <cmath>

#include "common/units.h"

namespace rc::clock {

FaceGeometry face_geometry(float box_left, float box_top, float box_width, float box_height) {
    FaceGeometry g;
    g.CenterX = box_width / 2 + box_left;
    g.CenterY = box_height / 2 + box_top;
    g.TipCenterX = box_width / 2 + box_left;
    // A box 200 high at top 0 gives Margin 10, TopY 10, CenterY 100, SecondLen 90, HandStep 15,
    // MinuteLen 75 and HourLen 60.
    g.Margin = round_to_int16(box_height / 20);
    g.TopY = box_top + float(g.Margin);
    g.SecondLen = g.CenterY - g.TopY;
    g.HandStep = double(g.Margin) / 2 + double(g.Margin);
    g.MinuteLen = float(double(g.SecondLen) - g.HandStep);
    g.HourLen = float(double(g.MinuteLen) - g.HandStep);
    return g;
}

HandTips hand_tips(const FaceGeometry& g, int hour, int minute, int second) {
    HandTips t;
    const double tip_x = g.TipCenterX, top = g.TopY, step = g.HandStep;
    const double second_len = g.SecondLen, minute_len = g.MinuteLen, hour_len = g.HourLen;

    const double as = (kHalfTurn * second) / 30;
    // Each tip is the circle centre plus sin and minus cos; the minute circle starts one HandStep
    // lower and the hour circle two, so all three share the centre height SecondLen + TopY.
    t.second = {float(std::sin(as) * second_len + tip_x), float((second_len + top) - std::cos(as) * second_len)};

    const double am = (minute * kHalfTurn) / 30;
    t.minute = {float(std::sin(am) * minute_len + tip_x),
                float((minute_len + (step + top)) - std::cos(am) * minute_len)};

    // At 3:30 hour_share is 2.5 * 3.14 / 30, about 0.262, and ah adds 3 * 3.14 / 6 = 1.57; hours
    // past 12 wrap through sin and cos.
    t.hour_share = ((double(minute) / 12) * kHalfTurn) / 30;
    const double ah = t.hour_share + (kHalfTurn * hour) / 6;
    t.hour = {float(std::sin(ah) * hour_len + tip_x),
              float((hour_len + (step + (step + top))) - std::cos(ah) * hour_len)};
    return t;
}

Point countdown_tip(const FaceGeometry& g, int minutes) {
    const double a = minutes * kHalfTurn / 30;
    const double length = 8 + double(g.SecondLen);
    return {std::sin(a) * length + g.TipCenterX, (double(g.SecondLen) + g.TopY) - std::cos(a) * length};
}

bool is_chime_second(int minute, int second) {
    return second == 0 && (minute == 0 || minute == 15 || minute == 30 || minute == 45);
}

bool usable_divisor(double divisor, int picture_width_px, int picture_height_px) {
    if (!std::isfinite(divisor) || divisor <= 0) return false;
    // A 400 by 300 picture with divisor 2 gives 200 by 150 and passes; divisor 1000 rounds to 0
    // and fails.
    const double w = std::round(picture_width_px / divisor), h = std::round(picture_height_px / divisor);
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

}  // namespace rc::clock
