// The menu's commands: sizes with their settings lines and check marks, the skin from the Skin
// folder, show and close, and reloads of the clock from inside the menu.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"
#include "app/form2.h"
#include "tray/tray_icon.h"

namespace rc {
namespace {

// Fixture and tests for the tray menu of a started program on the virtual backend. choose queues
// the answer first and then sends a right-button-down to the tray icon, so the menu that event
// opens returns the queued item. File-dialog answers are queued the same way, before the command
// that opens the dialog. Each test then looks at some of the following: the settings file
// ZapisNastroika.txt, Form1's window handle to tell a reload from none, the check marks under
// mnuRazmer, the tray icons, the message boxes, and the topmost and owner state the backend
// records.
class MenuCommands : public testing_support::ProgramFixture {
protected:
    void SetUp() override { start(); }
    void choose(const std::string& item) {
        native.queue_menu_answer(item);
        native.tray_notify(platform::TrayEvent::RightButtonDown);
    }
    // A 100 x 80 picture in the Skin folder (a BMP is the easiest to write here); its path.
    std::string write_skin(const std::string& name = "face.bmp") {
        std::filesystem::create_directories(folder / "Skin");
        // The picture is a header followed by pixel bytes that stay zero; only the header is
        // filled in.
        std::string bmp(54 + 300 * 80, '\0');
        const unsigned char header[54] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 100, 0, 0, 0,
                                          80, 0, 0, 0, 1, 0, 24};
        std::copy(header, header + 54, bmp.begin());
        write_file("Skin/" + name, bmp);
        return (folder / "Skin" / name).string();
    }
    int checked_sizes() {
        int n = 0;
        // checked() is added as 0 or 1, so the result is the number of marked size items, which
        // the tests expect to be exactly 1.
        for (const auto& item : program->form4().mnuRazmer.children()) n += item->checked();
        return n;
    }
};

TEST_F(MenuCommands, EverySizeSavesItsLineAndReloadsTheClockAtThatSize) {
    const struct {
        const char* item;
        const char* line2;
        double width;
    } sizes[] = {
        {"mnu11", "1", 3000},    {"mnu09", "1.11111111111111", 2700}, {"mnu08", "1.25", 2400},
        {"mnu07", "1.42857142857143", 2100}, {"mnu06", "1.66666666666667", 1800}, {"mnu05", "2", 1500},
        {"mnu04", "2.5", 1200}, {"mnu03", "3.33333333333333", 900}, {"mnu02", "5", 600}, {"mnu01", "10", 300},
    };
    // Each size writes a divisor as its second settings line, and the expected width is 3000
    // divided by it: mnu04 writes 2.5 and gives 3000 / 2.5 = 1200. The first line stays empty
    // because no skin was chosen, and the single tray icon must now belong to the new Form1
    // window.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.item);
        const platform::NativeWindow before = program->form1().hwnd();
        choose(s.item);
        EXPECT_EQ(read_file("ZapisNastroika.txt"), std::string("\r\n") + s.line2 + "\r\n");
        EXPECT_NE(program->form1().hwnd(), before) << "a fresh clock";
        EXPECT_EQ(program->form1().width(), s.width);
        EXPECT_TRUE(program->form4().find_menu(s.item)->checked());
        EXPECT_EQ(checked_sizes(), 1);
        EXPECT_EQ(native.tray_icons().size(), 1u);
        EXPECT_EQ(native.tray_icons()[0].window, program->form1().hwnd());
    }
}

// The knob and the hover bar are the clock's companions however they came to be made: at the first
// start, and by the start-up of a rebuilt clock, when no window of the program is on the screen.
TEST_F(MenuCommands, TheKnobAndTheBarBelongWithTheClockAfterAReload) {
    // The empty item skips choose, so the first pass checks the windows as the first start made
    // them and the later passes check them after two reloads.
    for (const char* item : {"", "mnu05", "mnu11"}) {
        SCOPED_TRACE(item);
        if (*item) choose(item);
        const platform::NativeWindow clock = program->form1().hwnd();
        ASSERT_NE(native.window(program->form3().hwnd()), nullptr);
        EXPECT_EQ(native.window(program->form3().hwnd())->owner, clock);
        EXPECT_EQ(native.window(program->form2().hwnd())->owner, clock);
        EXPECT_EQ(native.window(clock)->owner, platform::NativeWindow(0));
        EXPECT_EQ(native.window(program->form4().hwnd())->owner, platform::NativeWindow(0));
    }
}

TEST_F(MenuCommands, TheSizeAlreadyCheckedStillReloads) {
    choose("mnu05");
    const platform::NativeWindow before = program->form1().hwnd();
    choose("mnu05");
    EXPECT_NE(program->form1().hwnd(), before);
    EXPECT_EQ(checked_sizes(), 1);
}

TEST_F(MenuCommands, ASizeChosenWhileHiddenEndsVisibleAndOnTop) {
    program->form1().hide();
    choose("mnu02");
    EXPECT_TRUE(program->form1().visible());
    EXPECT_TRUE(native.window(program->form1().hwnd())->topmost);
}

TEST_F(MenuCommands, TenReloadsInARowLeaveOneIconAndOneClock) {
    // Alternating between two sizes forces a reload on every pass, so an icon or a Form1 window
    // left behind by any reload would add up over the ten passes.
    for (int i = 0; i < 10; ++i) choose(i % 2 ? "mnu05" : "mnu11");
    EXPECT_EQ(native.tray_icons().size(), 1u);
    int clocks = 0;
    // Windows are counted by name, since each reload gives Form1 a new handle.
    for (const auto& [id, window] : native.windows()) clocks += window.name == "Form1";
    EXPECT_EQ(clocks, 1);
}

TEST_F(MenuCommands, CancelOnlyClosesTheMenu) {
    const platform::NativeWindow before = program->form1().hwnd();
    choose("mnuOtkaz");
    EXPECT_EQ(program->form1().hwnd(), before);
    EXPECT_EQ(read_file("ZapisNastroika.txt"), "");
}

TEST_F(MenuCommands, SkinFromTheSkinFolderIsSavedAndShownAndOfferedAgain) {
    const std::string path = write_skin();

    native.queue_dialog_answer(path);
    choose("mnuIzgled");
    EXPECT_EQ(native.last_dialog().initial_dir, (folder / "Skin").string());
    // The filter holds embedded NUL characters, so the expected string is built with an explicit
    // length of 15. A plain literal would stop at the first NUL and compare only All Files.
    EXPECT_EQ(native.last_dialog().filter, std::string("All Files\0*.*\0\0", 15));
    EXPECT_EQ(program->SkinPath, path);
    // With a skin chosen, the first settings line becomes its path and the divisor line reads 1.
    EXPECT_EQ(read_file("ZapisNastroika.txt"), path + "\r\n1\r\n");
    EXPECT_EQ(program->form1().width(), 1500) << "the window takes the picture's size";

    native.queue_dialog_answer(std::nullopt);
    choose("mnuIzgled");
    // Only the start of the offered file name is compared, so whatever follows the path in it does
    // not matter.
    EXPECT_EQ(native.last_dialog().file.substr(0, path.size()), path) << "the last file is offered again";
}

TEST_F(MenuCommands, TheSkinDialogAsksForAFileThatExists) {
    native.queue_dialog_answer(std::nullopt);
    choose("mnuIzgled");
    EXPECT_EQ(native.last_dialog().flags & (cdlOFNFileMustExist | cdlOFNPathMustExist),
              cdlOFNFileMustExist | cdlOFNPathMustExist);
}

// A choice the clock could not show, or the settings file could not hold, is refused with a word to
// the user, and the size, the face and the file stay as they were.
TEST_F(MenuCommands, ASkinThatCannotBeTheFaceIsRefusedWithNothingChanged) {
    const std::string good = write_skin();
    write_file("Skin/sound.wav", "RIFF....WAVEfmt not a picture");
    // The sound file's path steps up with .. and back into Skin, so it names an existing file that
    // is not a picture; the folder case passes Skin itself.
    const struct {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"a line break in the name", write_skin("two\nlines.bmp"), "нов ред"},
        {"a carriage return in the name", write_skin("two\rlines.bmp"), "нов ред"},
        {"no such file", (folder / "Skin" / "night.png").string(), "не съществува"},
        {"a folder", (folder / "Skin").string(), "не съществува"},
        {"a sound, no picture", (folder / "Skin" / ".." / "Skin" / "sound.wav").string(), "не е картина"},
    };
    // Before the cases run, a good skin and then mnu05 are chosen, so the baseline is that skin at
    // divisor 2: width 1500 / 2 = 750, which every refused choice must leave unchanged.
    native.queue_dialog_answer(good);
    choose("mnuIzgled");
    choose("mnu05");
    const std::string file = read_file("ZapisNastroika.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::NativeWindow before = program->form1().hwnd();
        const std::size_t boxes = native.message_boxes().size();
        native.queue_dialog_answer(c.path);
        choose("mnuIzgled");
        // ASSERT ends the test if no new box appeared, so the following lines never call back() on
        // a list that might be empty.
        ASSERT_EQ(native.message_boxes().size(), boxes + 1) << "the user is told";
        EXPECT_EQ(native.message_boxes().back().title, "Изглед");
        EXPECT_NE(native.message_boxes().back().text.find(c.says), std::string::npos)
            << native.message_boxes().back().text;
        EXPECT_EQ(program->SkinPath, good);
        EXPECT_EQ(read_file("ZapisNastroika.txt"), file);
        EXPECT_EQ(program->form1().hwnd(), before) << "no reload";
        EXPECT_EQ(program->form1().width(), 750) << "the face and size stay";
    }
}

TEST_F(MenuCommands, CancellingTheSkinDialogChangesNothing) {
    choose("mnu05");
    const std::string file = read_file("ZapisNastroika.txt");
    const platform::NativeWindow before = program->form1().hwnd();
    native.queue_dialog_answer(std::nullopt);
    choose("mnuIzgled");
    EXPECT_EQ(read_file("ZapisNastroika.txt"), file);
    EXPECT_EQ(program->form1().hwnd(), before);
    EXPECT_EQ(program->SkinPath, "");
    // The skin command has taken the clock out of the topmost layer, and with no skin chosen
    // nothing has pinned it there again.
    EXPECT_FALSE(native.window(before)->topmost) << "not on top until something puts it back";
}

TEST_F(MenuCommands, ShowBringsBackAHiddenClockOnTop) {
    program->form1().hide();
    native.set_topmost(program->form1().hwnd(), false);
    choose("mnuShow");
    EXPECT_TRUE(program->form1().visible());
    EXPECT_TRUE(native.window(program->form1().hwnd())->topmost);
}

TEST_F(MenuCommands, CloseSavesThenRemovesEveryWindowAndTheIcon) {
    choose("mnu03");
    choose("mnuClose");
    // The file written on close still holds the mnu03 divisor, so close saves the current settings
    // before the windows and the icon go.
    EXPECT_EQ(read_file("ZapisNastroika.txt"), "\r\n3.33333333333333\r\n");
    EXPECT_TRUE(native.windows().empty());
    EXPECT_TRUE(native.tray_icons().empty());
    EXPECT_TRUE(native.exited());
}

TEST_F(MenuCommands, AFrontWindowIsMadeTopmostAShortWhileAfterASizeCommand) {
    choose("mnu05");
    // Once the virtual clock advances by 100, Timer1 of form4 has fired once and turned itself
    // off, and the clock is pinned topmost.
    native.advance(100);
    EXPECT_FALSE(program->form4().Timer1.enabled()) << "one shot";
    EXPECT_TRUE(native.window(program->form1().hwnd())->topmost);
}

// The skin command takes the clock out of the topmost layer and, a moment later, pins whatever is
// in front there: meant for its own dialog, never for another program's window.
TEST_F(MenuCommands, TheMomentAfterTheSkinCommandPinsOnlyThisProgramsFrontWindow) {
    const platform::NativeWindow clock = program->form1().hwnd();
    native.queue_dialog_answer(std::nullopt);
    choose("mnuIzgled");
    ASSERT_EQ(native.foreground_window(), clock) << "taken out of the topmost layer, it is raised in its own";
    native.advance(100);
    EXPECT_TRUE(native.window(clock)->topmost) << "the program's own front window is pinned";
    EXPECT_FALSE(program->form4().Timer1.enabled()) << "one shot";

    native.queue_dialog_answer(std::nullopt);
    choose("mnuIzgled");
    // Another program's window opens while the timer set by the second skin command is still
    // pending, so that window is in front when the timer fires and must stay unpinned.
    const platform::NativeWindow other = native.open_other_program_window({300, 300, 700, 600});
    ASSERT_EQ(native.foreground_window(), other);
    native.advance(100);
    EXPECT_FALSE(native.window(other)->topmost) << "another program's window pinned above everything";
}

TEST_F(MenuCommands, ASizeThatCannotBeSavedIsStillShownAndKept) {
    // The settings file cannot be replaced: its name is taken by a folder.
    std::filesystem::create_directories(folder / "ZapisNastroika.txt");
    // A folder with the settings file's name makes saving fail and is itself left in place. The
    // click at client point 100, 150 then rereads the settings, and the size and the check mark
    // kept in memory must survive that read.
    choose("mnu05");
    EXPECT_EQ(program->form1().width(), 1500);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ZapisNastroika.txt"));
    native.pointer_move(program->form1().pixel_rect().left + 100, program->form1().pixel_rect().top + 150);
    native.pointer_down(platform::Button::Left);
    native.pointer_up(platform::Button::Left);  // a click reads the settings again
    EXPECT_EQ(program->form1().width(), 1500);
    EXPECT_TRUE(program->form4().mnu05.checked());
}

TEST_F(MenuCommands, ASkinThatCannotBeSavedIsStillShownAndSavedByTheNextSave) {
    std::filesystem::create_directories(folder / "ZapisNastroika.txt");
    const std::string path = write_skin();
    const platform::NativeWindow before = program->form1().hwnd();
    native.queue_dialog_answer(path);
    choose("mnuIzgled");
    EXPECT_NE(program->form1().hwnd(), before) << "the clock is rebuilt at once";
    EXPECT_EQ(program->form1().width(), 1500) << "with the chosen face";
    EXPECT_EQ(program->SkinPath, path);

    // Once the folder is gone, the next save writes the whole settings, including the skin path
    // that failed to save earlier. mnu11's divisor of 1 keeps the width at 1500.
    std::filesystem::remove(folder / "ZapisNastroika.txt");
    choose("mnu11");
    EXPECT_EQ(read_file("ZapisNastroika.txt"), path + "\r\n1\r\n");
    EXPECT_EQ(program->form1().width(), 1500);
}

}  // namespace
}  // namespace rc
