// Whatever the settings file holds, the clock starts at a defined size, keeps what it read, and a
// later save writes a valid file.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"
#include "tray/tray_icon.h"

namespace rc {
namespace {

// Puts the FF FE byte-order mark first and then each ASCII byte followed by a zero byte, which is
// the UTF-16 little-endian form of ASCII text.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class SettingsReliability : public testing_support::ProgramFixture {};

TEST_F(SettingsReliability, AnyFileGivesADefinedClockAndAValidLaterSave) {
    const struct {
        const char* what;
        std::optional<std::string> file;
        double width;
    } cases[] = {
        {"missing", std::nullopt, 3000},
        {"empty", std::string(), 3000},
        {"one line", std::string("C:\\face.jpg"), 3000},
        {"a lone CR", std::string("\r"), 3000},
        {"CR line ends", std::string("x\r2\r"), 1500},
        {"LF line ends", std::string("x\n2\n"), 1500},
        {"binary bytes", std::string("\x01\xFF\x00\x80\r\n\x00\x02\r\n", 10), 3000},
        {"a 10 MB line", std::string(10 * 1024 * 1024, 'a') + "\r\n2\r\n", 1500},
        {"UTF-16", utf16le("C:\\a.jpg\r\n2\r\n"), 3000},
        {"more than two lines", std::string("\r\n5\r\n7\r\nxyz"), 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's file is removed first, so the missing case really has no file.
        std::filesystem::remove(folder / "ZapisNastroika.txt");
        if (c.file) write_file("ZapisNastroika.txt", *c.file);
        // Each case gets its own native layer, runtime and program, so nothing carries over from
        // an earlier case.
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        fresh.start();
        EXPECT_EQ(fresh.form1().width(), c.width);
        EXPECT_TRUE(fresh.form1().visible());
        const std::string path = fresh.SkinPath;

        fresh_native.queue_menu_answer("mnu05");
        fresh_native.tray_notify(platform::TrayEvent::RightButtonDown);
        EXPECT_EQ(read_file("ZapisNastroika.txt"), path + "\r\n2\r\n") << "the path read is written back unchanged";
        EXPECT_EQ(fresh.form1().width(), 1500);
    }
}

TEST_F(SettingsReliability, ASaveThatFailsLeavesNoDebrisAndTheClockRunning) {
    write_file("ZapisNastroika.txt", "old\r\n5\r\n");
    start();
    // A folder where the file should be: no save can replace it, for root too.
    std::filesystem::rename(folder / "ZapisNastroika.txt", folder / "keep");
    std::filesystem::create_directories(folder / "ZapisNastroika.txt");
    // Entries are counted after the folder exists, so any temporary left by the failed save would
    // raise the count.
    const auto entries_before = std::distance(std::filesystem::directory_iterator(folder), {});
    native.queue_menu_answer("mnu05");
    native.tray_notify(platform::TrayEvent::RightButtonDown);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ZapisNastroika.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), entries_before)
        << "no temporary file left behind";
    EXPECT_EQ(program->form1().width(), 1500) << "the clock runs on at the chosen size";
    // Five more seconds of virtual time must pass without the program exiting.
    native.advance(5000);
    EXPECT_FALSE(native.exited());
}

}  // namespace
}  // namespace rc
