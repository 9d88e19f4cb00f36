// The sounds: the command text, the short-path buffer, and the chime of a visible or hidden clock.
#include <gtest/gtest.h>

#include "clock/sound.h"
#include "tests/support/program_fixture.h"

namespace rc {
namespace {

// play_command quotes the path only when it holds a blank, so a Unix path goes in bare and a
// Windows path under "Program Files" is wrapped in double quotes. An empty path still gives "Play
// " with its trailing space and no quotes.
TEST(PlayCommand, QuotesOnlyAPathWithABlank) {
    EXPECT_EQ(play_command("/opt/clock/Signal.wav"), "Play /opt/clock/Signal.wav");
    EXPECT_EQ(play_command("C:\\Program Files\\Clock\\Signal.wav"), "Play \"C:\\Program Files\\Clock\\Signal.wav\"");
    EXPECT_EQ(play_command(""), "Play ");
}

class Sounds : public testing_support::ProgramFixture {};

TEST_F(Sounds, ShortNameOfALongPathTakesTheSecondBuffer) {
    // The path grows by 100-character folder names until it reaches 1200 characters. That puts it
    // well past 1024 characters, which the ASSERT_GT below confirms before the real checks run.
    std::filesystem::path deep = folder;
    while (deep.string().size() < 1200) deep /= std::string(100, 'd');
    std::filesystem::create_directories(deep);
    const std::string file = (deep / "Alarm.wav").string();
    std::ofstream(file) << "x";
    ASSERT_GT(file.size(), 1024u);
    // For a file this deep, the name comes back whole and unchanged; for a file that does not
    // exist, it comes back empty.
    EXPECT_EQ(GetShortName(native, file), file);
    EXPECT_EQ(GetShortName(native, file + ".missing"), "");
}

TEST_F(Sounds, ChimePlaysOnlyForAVisibleClockAndAlwaysClearsTheFlag) {
    write_file("Signal.wav", "RIFF");
    start();
    Form1& clock = program->form1();
    // Raising the flag before each Pink shows that Pink clears it whether or not the sound plays.
    clock.TopmostOff = 1;
    clock.Pink();
    EXPECT_EQ(clock.TopmostOff, 0);
    ASSERT_EQ(native.sound_commands().size(), 1u);
    EXPECT_EQ(native.sound_commands()[0], "Play " + (folder / "Signal.wav").string());

    clock.hide();
    clock.TopmostOff = 1;
    program->form3().hwnd();
    // The window is put out of the topmost layer first, so the check below can tell whether Pink
    // moved it in the stack.
    native.set_topmost(clock.hwnd(), false);
    clock.Pink();
    EXPECT_EQ(clock.TopmostOff, 0);
    // The count is still 1: a hidden clock adds no second play command.
    EXPECT_EQ(native.sound_commands().size(), 1u) << "a clock in the notification area stays silent";
    EXPECT_FALSE(native.window(clock.hwnd())->topmost) << "and does not change the window stack";
}

TEST_F(Sounds, AlarmPlaysAlarmWav) {
    write_file("Alarm.wav", "RIFF");
    start();
    PlayAlarm(*program);
    EXPECT_EQ(native.sound_commands().back(), "Play " + (folder / "Alarm.wav").string());
}

}  // namespace
}  // namespace rc
