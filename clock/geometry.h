#pragma once
// The clock's arithmetic: the face's centre and hand lengths from the dial box, the hands' tips at
// a time of day, and which size divisors give a clock that can be shown.
#include <cstdint>

namespace rc::clock {

struct FaceGeometry {
    float CenterX = 0;
    float TipCenterX = 0;
    float CenterY = 0;
    std::int16_t Margin = 0;
    float TopY = 0;
    float SecondLen = 0;
    double HandStep = 0;
    float MinuteLen = 0;
    float HourLen = 0;
};

// From the dial box (pixels). The lengths follow the box's height, not its smaller side.
FaceGeometry face_geometry(float box_left, float box_top, float box_width, float box_height);

struct Tip {
    float x = 0;
    float y = 0;
};

struct HandTips {
    Tip second;
    Tip minute;
    Tip hour;
    double hour_share = 0;  // the minutes' share of the hour hand's angle
};

// The dial's half turn for the time hands and the countdown: 3.14, not pi.
inline constexpr double kHalfTurn = 3.14;

// The three time hands at hour (0..23), minute and second. The half-turn is 3.14, not pi, for all
// three hands: a hand's angle is its share of the dial times 2 * 3.14, so an hour hand just before
// noon stops 0.0032 rad short of 12.
HandTips hand_tips(const FaceGeometry& face, int hour, int minute, int second);

// Where the countdown hand points with this many minutes left: the minute on the dial, 8 pixels
// beyond the second hand's reach, from the tip centre.
struct Point {
    double x = 0;
    double y = 0;
};
Point countdown_tip(const FaceGeometry& face, int minutes);

// Whether the tick at this minute and second starts the quarter-hour chime.
bool is_chime_second(int minute, int second);

// A divisor is used as it is when it is a finite positive number that gives a clock of at least
// one and at most 16384 pixels a side for a picture of this size; anything else means size 1.
bool usable_divisor(double divisor, int picture_width_px, int picture_height_px);

}  // namespace rc::clock
