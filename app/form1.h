#pragma once
// Form1, the clock: the face picture, the hands, the alarm and countdown controls and their timers.
// The handlers are defined next to the concern they serve (clock/, alarm/, shape/, tray/).
#include <cstdint>

#include "clock/geometry.h"
#include "platform/form.h"

namespace rc {

class Program;
class Form2;

class Form1 final : public platform::Form {
public:
    explicit Form1(Program& program);

    // Controls, in creation order.
    platform::Control& Text1;
    platform::Control& Picture1;
    platform::Timer& Timer7;
    platform::Timer& Timer5;
    platform::Timer& Timer4;
    platform::Timer& Timer3;
    platform::Timer& Timer2;
    platform::Timer& Timer1;
    platform::Control& Command2;
    platform::Control& Shape2;
    platform::Control& Label4;
    platform::Control& Line4;
    platform::Control& Label1;
    platform::Control& Lach;
    platform::Control& Line3;
    platform::Control& Line2;
    platform::Control& Line1;
    platform::Control& Shape1;
    platform::Control& Label2;
    platform::Control& Image1;

    // Face geometry (CenterX, TopY, SecondLen ...), in pixels, from start-up.
    clock::FaceGeometry Face;
    double Pi = 0;
    // The time at the last tick.
    std::int32_t CurMinute = 0;
    int CurHour = 0;
    double HourShare = 0;
    // 1 while the user has taken the clock out of the topmost layer.
    std::int16_t TopmostOff = 0;
    // The handle drag, the alarm and the countdown.
    std::int32_t GrabX = 0;
    int DragMode = 0;
    std::int16_t ModeChosen = 0;
    double HandAngle = 0;
    std::int16_t RightHalf = 0;
    int AlarmHour = 0;
    std::int32_t AlarmMinute = 0;
    // Where the last press on the alarm indicator happened.
    std::int32_t PressX = 0;
    std::int32_t PressY = 0;

    // Public operations.
    void Pink();
    void SetTray();
    void smali();
    void GetKordinati();
    void LostKordinati();
    // The clock into the topmost layer, then its knob, so that the knob stays above the clock.
    void on_top_with_knob();

    // The window's icon, also the notification icon.
    const platform::Picture& icon() const { return icon_; }

protected:
    void Form_Load() override;

private:
    // The tick and the clicks on the clock (clock/).
    void Timer1_Timer();
    void Form_Click();
    void Form_DblClick();
    // The handle drag (alarm/handle_drag.cpp).
    void Label1_MouseDown(const platform::MouseArgs& args);
    void Label1_MouseMove(const platform::MouseArgs& args);
    void Label1_MouseUp();
    // The countdown, the alarm watch and the knob's return (alarm/reminders.cpp).
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void restore_knob();
    void cancel_alarm();
    // Moving the clock and the pointer over the face (shape/window_drag.cpp).
    void Timer7_Timer();
    void Form_MouseMove();
    void Image1_MouseDown();
    void Image1_MouseUp();
    // Where the clock stands on the screens (clock/placement.cpp).
    void place_on_screens();
    void place_bar(Form2& bar);
    void Form_ScreensChanged();

    Program& program_;
    platform::Picture icon_;
};

}  // namespace rc
