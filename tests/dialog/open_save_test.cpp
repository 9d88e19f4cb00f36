// The file dialog wrapper: its defaults, the filter's two forms, and what a chosen, cancelled or
// impossible dialog leaves in the properties.
#include <gtest/gtest.h>

#include "dialog/open_save.h"
#include "platform/virtual/virtual_native.h"

namespace rc {
namespace {

TEST(OpenSave, ANewObjectOffersAllFilesFromCDriveWithNoName) {
    platform::VirtualNative native;
    clsOpenSave dialog(native);
    EXPECT_EQ(dialog.Filter(), "All Files (*.*)|*.*");
    // Bars become NULs and the list ends in a double NUL. "All Files (*.*)" is 15 characters, plus
    // NUL, plus "*.*", plus two NULs, which makes 21.
    EXPECT_EQ(dialog.stored_filter(), std::string("All Files (*.*)\0*.*\0\0", 21));
    EXPECT_EQ(dialog.InitDir(), "C:\\");
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.MaxFileSize(), 260);
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_FALSE(dialog.CancelError());
}

// A trailing bar adds no empty entry. "a|b||" is stored as a, NUL, b, NUL, NUL (5 characters), and
// reading it back gives "a|b" without the trailing bars.
TEST(OpenSave, FilterIsStoredWithNulsAndReadBackWithBars) {
    const struct {
        const char* set;
        std::string stored;
        const char* read;
    } cases[] = {
        {"All Files|*.*", std::string("All Files\0*.*\0\0", 15), "All Files|*.*"},
        {"Pictures|*.jpg|", std::string("Pictures\0*.jpg\0\0", 16), "Pictures|*.jpg"},
        {"no bars", std::string("no bars\0\0", 9), "no bars"},
        {"a|b||", std::string("a\0b\0\0", 5), "a|b"},
    };
    platform::VirtualNative native;
    for (const auto& c : cases) {
        clsOpenSave dialog(native);
        dialog.Filter(c.set);
        EXPECT_EQ(dialog.stored_filter(), c.stored) << c.set;
        EXPECT_EQ(dialog.Filter(), c.read) << c.set;
    }
}

TEST(OpenSave, AChosenFileFillsNameTitleAndExtensionPosition) {
    platform::VirtualNative native;
    clsOpenSave dialog(native);
    dialog.FileName("old.png");
    dialog.InitDir("/clock/Skin");
    native.queue_dialog_answer("/clock/Skin/night.jpg");
    dialog.ShowOpen();
    // The buffer is 261 characters, MaxFileSize + 1: the 7 characters of "old.png" followed by 254
    // NULs.
    EXPECT_EQ(native.last_dialog().file, std::string("old.png") + std::string(254, '\0'))
        << "the proposed name in a buffer of MaxFileSize + 1 characters";
    EXPECT_EQ(native.last_dialog().initial_dir, "/clock/Skin");
    EXPECT_EQ(dialog.FileName(), "/clock/Skin/night.jpg");
    EXPECT_EQ(dialog.FileTitle(), "night.jpg");
    // In the 21-character name, 18 is the zero-based index where "jpg" starts.
    EXPECT_EQ(dialog.FileExt(), 18);
    EXPECT_EQ(dialog.Filter(), "All Files (*.*)|*.*");

    dialog.ShowSave();  // the next dialog offers the same file again
    // Only the first 21 characters are compared, since the rest of the buffer is padding.
    EXPECT_EQ(native.last_dialog().file.substr(0, 21), "/clock/Skin/night.jpg");
}

TEST(OpenSave, CancelIsAnErrorOnlyWhenAskedAndChangesNothing) {
    platform::VirtualNative native;
    clsOpenSave dialog(native);
    dialog.FileName("kept.bmp");
    native.queue_dialog_answer(std::nullopt);
    // Without CancelError, a cancelled dialog returns without throwing; once CancelError is set, a
    // cancel throws DialogError.
    EXPECT_NO_THROW(dialog.ShowOpen());
    dialog.CancelError(true);
    native.queue_dialog_answer(std::nullopt);
    EXPECT_THROW(dialog.ShowOpen(), DialogError);
    EXPECT_EQ(dialog.FileName(), "kept.bmp");
    // Neither cancel changes FileName, and FileTitle stays empty because no file was ever chosen.
    EXPECT_EQ(dialog.FileTitle(), "");
}

TEST(OpenSave, ANameLongerThanTheBufferFailsBeforeAnyDialog) {
    platform::VirtualNative native;
    clsOpenSave dialog(native);
    dialog.MaxFileSize(10);
    // With MaxFileSize 10 the buffer holds 11 characters, so 11 fits and 12 does not.
    dialog.FileName("12345678901");  // 11 = MaxFileSize + 1 still fits
    native.queue_dialog_answer(std::nullopt);
    EXPECT_NO_THROW(dialog.ShowOpen());
    dialog.FileName("123456789012");
    EXPECT_THROW(dialog.ShowOpen(), DialogError);
    // The count stays 1: the 12-character name threw before any dialog was shown.
    EXPECT_EQ(native.dialogs_shown(), 1);
}

}  // namespace
}  // namespace rc
