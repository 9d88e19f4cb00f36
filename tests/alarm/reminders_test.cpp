// The reminders and the pointer, driven as a user drives them: over the face, onto the knob, the
// handle dragged round the dial, the clock dragged across the screen, the hover bar's buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/form2.h"
#include "tests/support/program_fixture.h"
#include "tray/tray_icon.h"

namespace rc {
namespace {

using platform::Button;

class Reminders : public testing_support::ProgramFixture {
protected:
    void SetUp() override {
        native.set_wall_clock({2026, 3, 2, 7, 20, 0, 500});
        write_file("Alarm.wav", "RIFF");  // the chime's Signal.wav is missing: "Play " alone
        start();
        alarm_command = "Play " + (folder / "Alarm.wav").string();
    }
    Form1& clock() { return program->form1(); }
    void at(const platform::Form& form, double x, double y) {
        native.pointer_move(form.pixel_rect().left + int(x), form.pixel_rect().top + int(y));
    }
    // Over the face, onto the knob, and a press on the handle that took its place (on the
    // countdown hand's tip; its centre is where the pointer is).
    void grab_handle() {
        at(clock(), 100, 150);
        at(program->form3(), 7, 8);
        ASSERT_TRUE(clock().Label1.visible());
        at(clock(), clock().Lach.x2(), clock().Lach.y2());
        native.pointer_down(Button::Left);
        ASSERT_EQ(program->DragOn, 1);
    }
    // Drags the handle so that its centre ends at (x, y) of the clock, first one pixel towards
    // `first_dx` to choose the mode.
    void drag(int first_dx, double x, double y) {
        grab_handle();
        at(clock(), clock().Lach.x2() + first_dx, clock().Lach.y2());
        at(clock(), x, y);
        native.pointer_up(Button::Left);
    }
    std::size_t sounds() const {
        const auto& all = native.sound_commands();
        return std::size_t(std::count(all.begin(), all.end(), alarm_command));
    }
    std::string alarm_command;
};

TEST_F(Reminders, CountdownOfOneMinuteRingsAtTheNextStep) {
    drag(+1, 110, 32);  // the handle's centre 10 right of and 60 above the reference point
    EXPECT_EQ(program->CountdownMin, 1);
    EXPECT_EQ(clock().Label2.caption(), "1 мин");
    EXPECT_TRUE(clock().Timer2.enabled());
    clock().hide();
    native.advance(59999);
    EXPECT_EQ(program->CountdownMin, 1);
    EXPECT_EQ(sounds(), 0u);
    native.advance(1);
    EXPECT_EQ(program->CountdownMin, 0);
    EXPECT_EQ(native.sound_commands(), std::vector<std::string>{alarm_command});
    EXPECT_TRUE(clock().visible()) << "the clock comes back to be seen";
    EXPECT_TRUE(native.window(clock().hwnd())->topmost);
    EXPECT_FALSE(clock().Timer2.enabled());
    EXPECT_EQ(clock().Label2.caption(), "");
    EXPECT_TRUE(clock().Lach.visible()) << "pointing at 12 until the next knob restore";
    EXPECT_NEAR(clock().Lach.x2(), 100, 1e-4);
    native.advance(10 * 60000);
    EXPECT_EQ(sounds(), 1u) << "rings once";
}

TEST_F(Reminders, ACountdownRunsAFullMinuteFromTheReleaseHoweverLongTheDrag) {
    grab_handle();
    at(clock(), clock().Lach.x2() + 1, clock().Lach.y2());
    native.advance(5000);  // the user takes their time
    at(clock(), 110, 32);
    native.pointer_up(Button::Left);
    ASSERT_EQ(program->CountdownMin, 1);
    native.advance(59999);
    EXPECT_EQ(program->CountdownMin, 1);
    native.advance(1);
    EXPECT_EQ(program->CountdownMin, 0);
}

TEST_F(Reminders, CountdownReleasedAtZeroLeavesNoCountdown) {
    drag(+1, 101, 2);  // just right of the vertical: zero minutes
    EXPECT_EQ(program->CountdownMin, 0);
    EXPECT_FALSE(clock().Timer2.enabled());
    EXPECT_EQ(clock().Label2.caption(), "");
    EXPECT_FALSE(clock().Lach.visible());
}

TEST_F(Reminders, AReloadEndsARunningCountdownSoNothingRingsUnseen) {
    drag(+1, 110, 32);
    ASSERT_EQ(program->CountdownMin, 1);
    native.queue_menu_answer("mnu05");  // a size command rebuilds the clock
    native.tray_notify(platform::TrayEvent::RightButtonDown);
    EXPECT_EQ(program->CountdownMin, 0);
    at(clock(), 50, 75);  // a hover over the new face used to start the step again
    native.advance(10 * 60000);
    EXPECT_EQ(sounds(), 0u);
    EXPECT_FALSE(clock().Timer2.enabled());
    EXPECT_EQ(clock().Label2.caption(), "");
}

TEST_F(Reminders, NearTheTopOfTheRightHalfTheCountIsNeverNegative) {
    grab_handle();
    at(clock(), clock().Lach.x2() + 1, clock().Lach.y2());
    // A fraction of a pixel right of the vertical, far above the reference point.
    clock().Label1.set_left(100.0001 - clock().Label1.width() / 2);
    at(clock(), clock().Lach.x2(), -40);
    EXPECT_GE(program->CountdownMin, 0);
    native.pointer_up(Button::Left);
    native.advance(5 * 60000);
    EXPECT_GE(program->CountdownMin, 0);
}

TEST_F(Reminders, AlarmDragSetsTheTimeAndRingsEverySecondOfItsMinuteTwiceADay) {
    drag(-1, 60, 132);  // the lower-left diagonal: 7 : 29
    EXPECT_EQ(clock().AlarmHour, 7);
    EXPECT_EQ(clock().AlarmMinute, 29);
    EXPECT_EQ(clock().Label4.caption(), "Аларма в 7 : 29");
    EXPECT_TRUE(clock().Line4.visible());
    EXPECT_TRUE(clock().Image1.visible());
    // At rest the alarm hand keeps its angle at the shorter length SecondLen - 3 x Margin.
    const double dx = clock().Line4.x2() - 100, dy = clock().Line4.y2() - 100;
    EXPECT_NEAR(std::hypot(dx, dy), 60, 1e-3);
    EXPECT_NEAR(dx, -dy, 1e-3);

    native.advance(200);
    EXPECT_TRUE(clock().Timer5.enabled()) << "armed by the knob's return";
    clock().hide();
    native.set_wall_clock({2026, 3, 2, 7, 28, 59, 0});
    native.advance(61000);
    EXPECT_TRUE(clock().visible()) << "brought back from the notification area";
    const std::size_t rings = sounds();
    EXPECT_GE(rings, 59u);
    EXPECT_LE(rings, 61u);
    native.advance(60000);
    EXPECT_EQ(sounds(), rings) << "silent after its minute, still armed";
    EXPECT_TRUE(clock().Timer5.enabled());

    native.set_wall_clock({2026, 3, 2, 19, 28, 59, 0});
    native.advance(61000);
    EXPECT_GE(sounds(), 2 * rings - 2) << "and again twelve hours later";
}

TEST_F(Reminders, AlarmAtTheTopOfTheDialRingsAtTwelveAndMidnight) {
    drag(-1, 100, -60);  // straight above the pivot: the left half's hour 12
    ASSERT_EQ(clock().AlarmHour, 12);
    ASSERT_EQ(clock().AlarmMinute, 0);
    native.advance(200);
    native.set_wall_clock({2026, 3, 2, 11, 59, 59, 600});
    native.advance(2000);
    EXPECT_GT(sounds(), 0u) << "at 12:00";
    const std::size_t noon = sounds();
    native.set_wall_clock({2026, 3, 2, 23, 59, 59, 600});
    native.advance(2000);
    EXPECT_GT(sounds(), noon) << "at 00:00";
}

TEST_F(Reminders, AClickOnTheIndicatorCancelsTheAlarmAReleaseElsewhereOnlyMovesTheClock) {
    drag(-1, 60, 132);
    native.advance(200);
    const double left = clock().left();
    // Press on the indicator, wander, come back to the same pixel: a click.
    at(clock(), 100, 50);
    native.pointer_down(Button::Left);
    at(clock(), 110, 60);
    at(clock(), 100, 50);
    native.pointer_up(Button::Left);
    EXPECT_FALSE(clock().Line4.visible());
    EXPECT_FALSE(clock().Image1.visible());
    EXPECT_FALSE(clock().Timer5.enabled());
    EXPECT_EQ(clock().AlarmHour, 0);
    EXPECT_FLOAT_EQ(clock().Line4.y2(), 40);
    EXPECT_EQ(clock().left(), left);

    drag(-1, 60, 132);
    native.advance(200);
    at(clock(), 100, 50);
    native.pointer_down(Button::Left);
    at(clock(), 101, 50);
    native.advance(100);
    native.pointer_up(Button::Left);
    EXPECT_TRUE(clock().Line4.visible()) << "one pixel away: a drag, the alarm stays";
    EXPECT_EQ(clock().left(), left + 15);
}

TEST_F(Reminders, EachKindOfDragLeavesTheOthersSettingAlone) {
    drag(-1, 60, 132);
    drag(+1, 110, 32);
    EXPECT_EQ(clock().AlarmHour, 7);
    EXPECT_EQ(clock().AlarmMinute, 29);
    EXPECT_EQ(program->CountdownMin, 1);
    drag(-1, 30, 100);  // about 8 : 46
    EXPECT_EQ(program->CountdownMin, 1);
    EXPECT_EQ(clock().AlarmHour, 8);
}

TEST_F(Reminders, AVerticalMoveChoosesNoMode) {
    grab_handle();
    const float x = clock().Lach.x2();
    at(clock(), x, 40);
    EXPECT_EQ(clock().ModeChosen, 0);
    EXPECT_FALSE(clock().Line4.visible());
    EXPECT_EQ(clock().Label2.caption(), "");
    EXPECT_NEAR(clock().Label1.top() + clock().Label1.height() / 2, 40, 0.5) << "the handle still follows";
    native.pointer_up(Button::Left);
    EXPECT_EQ(clock().DragMode, 0);
}

TEST_F(Reminders, TouchingTheKnobPausesTheCountdownAndTheFaceResumesIt) {
    drag(+1, 110, 32);
    native.advance(200);
    at(program->form3(), 7, 8);  // the knob hides, the handle shows: paused
    EXPECT_FALSE(clock().Timer2.enabled());
    at(clock(), 100, 150);  // the face while the knob is hidden: runs on
    EXPECT_TRUE(clock().Timer2.enabled());
    EXPECT_TRUE(program->form3().visible());

    at(program->form3(), 7, 8);
    at(clock(), clock().Lach.x2(), clock().Lach.y2());  // resting on the handle
    native.advance(2100);
    EXPECT_TRUE(program->form3().visible()) << "the knob came back after 2 seconds";
    at(clock(), 100, 150);
    EXPECT_FALSE(clock().Timer2.enabled()) << "a knob brought back by the hover leaves the countdown paused";
}

TEST_F(Reminders, TheHoverBarComesWithThePointerAndGoesAfterFiveSeconds) {
    at(clock(), 100, 150);
    Form2& bar = program->form2();
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(bar.left(), (200 * 15) + clock().left());
    EXPECT_EQ(bar.top(), clock().top() + 255);
    native.advance(4900);
    at(clock(), 90, 150);
    native.advance(100);
    EXPECT_FALSE(program->has_form2()) << "gone at the 5-second mark whatever the pointer does";
    EXPECT_FALSE(program->form3().visible()) << "and the knob with it, no countdown running";
    at(clock(), 100, 150);
    EXPECT_TRUE(program->has_form2());
}

TEST_F(Reminders, TheKnobStaysWithTheBarGoneWhileACountdownRuns) {
    drag(+1, 110, 32);
    at(clock(), 100, 150);
    native.advance(5000);
    EXPECT_TRUE(program->form3().visible());
}

TEST_F(Reminders, HideButtonSendsEverythingToTheNotificationArea) {
    at(clock(), 100, 150);
    at(program->form2(), 5, 5);
    native.pointer_down(Button::Left);
    native.pointer_up(Button::Left);
    EXPECT_FALSE(clock().visible());
    EXPECT_FALSE(program->form2().visible());
    EXPECT_FALSE(program->form3().visible());
    EXPECT_EQ(native.tray_icons().size(), 1u) << "the icon stays, only one";
}

TEST_F(Reminders, CloseButtonSavesThenEndsWithNoWindowAndNoIcon) {
    at(clock(), 100, 150);
    at(program->form2(), 40, 8);
    native.pointer_down(Button::Left);
    native.pointer_up(Button::Left);
    EXPECT_EQ(read_file("ZapisNastroika.txt"), "\r\n1\r\n");
    EXPECT_TRUE(native.windows().empty());
    EXPECT_TRUE(native.tray_icons().empty());
    EXPECT_TRUE(native.exited());
}

TEST_F(Reminders, DraggingTheFaceMovesClockAndKnobTogetherWithAnyButton) {
    const double left = clock().left(), top = clock().top();
    at(clock(), 40, 150);  // the knob comes to its place
    const double knob_left = program->form3().left(), knob_top = program->form3().top();
    native.pointer_down(Button::Right);
    at(clock(), 70, 170);  // 30 right, 20 down
    native.advance(50);
    native.pointer_up(Button::Right);
    EXPECT_EQ(clock().left(), left + 30 * 15);
    EXPECT_EQ(clock().top(), top + 20 * 15);
    EXPECT_EQ(program->form3().left(), knob_left + 30 * 15);
    EXPECT_EQ(program->form3().top(), knob_top + 20 * 15);
    EXPECT_FALSE(clock().Timer7.enabled());
    native.advance(1000);
    EXPECT_EQ(clock().left(), left + 30 * 15) << "the drag ended with the release";
}

}  // namespace
}  // namespace rc
