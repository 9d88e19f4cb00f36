// Sounds when the sound module cannot be had: the clock stays up and says so once, not every
// quarter hour, and a missing sound file is told apart from a missing module.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/qt/sound_player.h"

namespace rc::platform::qt {
namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SoundPlayer, AModuleThatCannotBeLoadedIsToldOnceAndEverySoundAfterIsSilent) {
    const std::string sound = testing::TempDir() + "sound_player_test.wav";
    std::ofstream(sound) << "RIFF";
    // A file that is there but no library, and a file that is not there at all.
    const std::string not_a_library = testing::TempDir() + "sound_player_test_module.so";
    std::ofstream(not_a_library) << "not a library";
    for (const std::string& module : {not_a_library, testing::TempDir() + "no_such_module.so"}) {
        SoundPlayer player(module);
        testing::internal::CaptureStderr();
        for (int quarter = 0; quarter < 3; ++quarter) player.play(sound);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(said, "roundclock: "), 1) << said;
        EXPECT_EQ(count(said, "cannot load the sound module " + module), 1) << said;
    }
    std::remove(sound.c_str());
    std::remove(not_a_library.c_str());
}

TEST(SoundPlayer, AMissingSoundFileIsToldOnceWithoutLoadingTheModule) {
    SoundPlayer player(testing::TempDir() + "no_such_module.so");
    const std::string missing = testing::TempDir() + "no_such_sound.wav";
    testing::internal::CaptureStderr();
    player.play(missing);
    player.play(missing);
    player.play("");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "no sound file to play at " + missing), 1) << said;
    EXPECT_EQ(count(said, "no sound file to play\n"), 1) << said;
    EXPECT_EQ(count(said, "sound module"), 0) << said;
}

}  // namespace
}  // namespace rc::platform::qt
