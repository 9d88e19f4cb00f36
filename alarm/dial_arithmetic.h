#pragma once
// The arithmetic of the handle drag: from the handle's place on the dial to an angle, the tip of
// the dragged hand, a countdown in minutes or an alarm time. The two halves of the dial use their
// own constants (the right half 1.570796 and 0.1047198 and two decimals, the left half 3.14 / 2 and
// 3.14 / 30 unrounded): an alarm time is these constants' reading of the angle, not the nearest
// minute of a true dial, and the tests hold both halves to it.
#include <cstdint>
#include <optional>
#include <string>

namespace rc::alarm {

// The handle's centre against the reference point 8 pixels above the pivot. dx = 0 has no slope:
// the pointer's height then decides between straight up (-Pi / 2) and straight down (Pi / 2).
struct HandlePlace {
    float dx = 0;        // handle centre x - CenterX
    float dy = 0;        // (CenterY - 8) - handle centre y: positive above the reference point
    bool pointer_above;  // the pointer is level with or above the middle of the clock window
};

struct DialAngle {
    double angle = 0;       // between -pi/2 and pi/2
    bool right_half = false;  // dx > 0
};

DialAngle dial_angle(const HandlePlace& place, double pi);

struct Tip {
    double x = 0;
    double y = 0;
};

// The tip of a hand of length `length` at `angle` from the pivot.
Tip hand_tip(const DialAngle& a, float center_x, float center_y, double length);

// Minutes of a countdown, 0 to 60. Near the top of the right half the formula gives -1; a count
// below 0 would never run down to 0, so it is kept at 0.
std::int32_t countdown_minutes(const DialAngle& a);

struct AlarmTime {
    int hour = 0;   // 0 to 12
    std::int32_t minute = 0;
    std::string text;  // "Аларма в 7 : 30"
};

AlarmTime alarm_time(const DialAngle& a);

}  // namespace rc::alarm
