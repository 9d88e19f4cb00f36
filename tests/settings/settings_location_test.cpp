// Where the settings live: beside a program whose folder can be written, in the user's folder where
// it cannot, with the same bytes and the same check mark at the next start.
#include <gtest/gtest.h>

#include "app/form4.h"
#include "settings/settings_location.h"
#include "tests/support/program_fixture.h"
#include "tray/tray_icon.h"

namespace rc {
namespace {

// Each case gives the program folder, whether it can be written, the user's folder and the
// separator. A writable program folder holds the file; otherwise the user's folder does, unless
// none is known, and then it is the program folder again.
TEST(SettingsLocation, PathRules) {
    const struct {
        const char* what;
        const char* program_folder;
        bool writable;
        const char* user_folder;
        char separator;
        const char* expected;
    } cases[] = {
        {"a portable folder", "/home/ana/clock", true, "/home/ana/.config/RoundClock", '/',
         "/home/ana/clock/ZapisNastroika.txt"},
        {"a system-wide install", "/usr/lib/roundclock", false, "/home/ana/.config/RoundClock", '/',
         "/home/ana/.config/RoundClock/ZapisNastroika.txt"},
        {"an unzipped Windows program", "D:\\Tools\\RoundClock", true, "C:\\Users\\Ана\\AppData\\Roaming\\RoundClock",
         '\\', "D:\\Tools\\RoundClock\\ZapisNastroika.txt"},
        {"Program Files", "C:\\Program Files\\RoundClock", false, "C:\\Users\\Ана\\AppData\\Roaming\\RoundClock", '\\',
         "C:\\Users\\Ана\\AppData\\Roaming\\RoundClock\\ZapisNastroika.txt"},
        {"read-only, no user's folder known", "/usr/lib/roundclock", false, "", '/',
         "/usr/lib/roundclock/ZapisNastroika.txt"},
    };
    for (const auto& c : cases) {
        // The separator joins folder and file name, which is why the Windows cases pass a
        // backslash.
        EXPECT_EQ(settings::settings_file_path(c.program_folder, c.writable, c.user_folder, c.separator), c.expected)
            << c.what;
    }
}

class SettingsInUserFolder : public testing_support::ProgramFixture {
protected:
    // The user's folder lies inside the fixture's folder, and no test creates it beforehand.
    SettingsInUserFolder() { user_folder = folder / "home" / ".config" / "RoundClock"; }

    // A clock as a new start of a system-wide install sees it.
    struct Run {
        // Each Run is a new start with a read-only program folder and the fixture's user folder.
        // The members are declared in the order native, runtime, program, since each is built from
        // the one before.
        explicit Run(const SettingsInUserFolder& f) {
            native.set_program_folder((f.folder / "program").string());
            native.set_program_folder_read_only(true);
            native.set_user_folder(f.user_folder.string());
            program.start();
        }
        platform::VirtualNative native;
        platform::Runtime runtime{native};
        Program program{runtime};
    };

    std::string user_file() {
        std::ifstream in(user_folder / "ZapisNastroika.txt", std::ios::binary);
        // "none" tells a missing file apart from an empty one.
        if (!in) return "none";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path user_folder;
};

TEST_F(SettingsInUserFolder, ASizeIsSavedThereAndKeptAtTheNextStart) {
    // The program folder must exist, because Run points the clock at it.
    std::filesystem::create_directories(folder / "program");
    {
        Run first(*this);
        // The menu answer is queued before the right-button event that opens the tray menu.
        first.native.queue_menu_answer("mnu09");
        first.native.tray_notify(platform::TrayEvent::RightButtonDown);
        EXPECT_EQ(user_file(), "\r\n1.11111111111111\r\n") << "the folder is made, the bytes are the usual ones";
        EXPECT_FALSE(std::filesystem::exists(folder / "program" / "ZapisNastroika.txt"));
        EXPECT_FALSE(first.program.SettingsUnsaved);
    }
    // The second Run is a new start with the same folders; its width of 2700 and the check mark
    // can come only from the file the first Run saved.
    Run second(*this);
    EXPECT_EQ(second.program.form1().width(), 2700);
    EXPECT_TRUE(second.program.form4().mnu09.checked());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user_folder), {}), 1) << "no temporary file left";
}

TEST_F(SettingsInUserFolder, AWritableProgramFolderKeepsItsOwnFile) {
    write_file("ZapisNastroika.txt", "\r\n5\r\n");
    native.set_user_folder(user_folder.string());
    start();
    EXPECT_EQ(program->form1().width(), 600);
    native.queue_menu_answer("mnu05");
    native.tray_notify(platform::TrayEvent::RightButtonDown);
    // The save rewrites the file in the program folder, the same folder it was read from.
    EXPECT_EQ(read_file("ZapisNastroika.txt"), "\r\n2\r\n");
    EXPECT_FALSE(std::filesystem::exists(user_folder)) << "nothing is made in the user's folder";
}

}  // namespace
}  // namespace rc
