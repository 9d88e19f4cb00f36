// Start-up at every size, from every kind of settings file, with every kind of face picture.
#include <gtest/gtest.h>

#include "tests/support/program_fixture.h"

namespace rc {
namespace {

using testing_support::ProgramFixture;

class Startup : public ProgramFixture {};

// The second line of the settings file divides the 200-pixel dial. The window is 3000 twips
// divided by the value and the margin is 10 divided by it, so "2" gives 1500 twips and margin 5,
// and "10" gives 300 and 1. The window is always square.
TEST_F(Startup, EveryMenuSizeGivesItsShareOfTheDial) {
    const struct {
        const char* line2;
        double width_twips;
        int margin;
    } sizes[] = {
        {"1", 3000, 10},  {"1.11111111111111", 2700, 9}, {"1.25", 2400, 8}, {"1.42857142857143", 2100, 7},
        {"1.66666666666667", 1800, 6}, {"2", 1500, 5}, {"2.5", 1200, 4}, {"3.33333333333333", 900, 3},
        {"5", 600, 2}, {"10", 300, 1},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.line2);
        // Each case gets its own native layer, runtime and program, so no state carries over from
        // the fixture's program or from the case before.
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        // The first line is left empty, which means no face picture; the divisor sits on the
        // second line, with CRLF endings.
        write_file("ZapisNastroika.txt", std::string("\r\n") + s.line2 + "\r\n");
        fresh.start();
        EXPECT_EQ(fresh.form1().width(), s.width_twips);
        EXPECT_EQ(fresh.form1().height(), s.width_twips);
        EXPECT_EQ(fresh.form1().Face.Margin, s.margin);
        // Exactly the matching size item carries the mark.
        int checked = 0;
        // Counts the marks across every child of the size menu; exactly one may be set.
        for (const auto& item : fresh.form4().mnuRazmer.children()) checked += item->checked();
        EXPECT_EQ(checked, 1);
    }
}

TEST_F(Startup, UnusableDivisorsFallBackToFullSize) {
    // Each of these is unusable as a divisor: empty, not a number, zero, negative, too large, too
    // small, nan, inf, a comma decimal, trailing text, or hex. Every one must give the full 3000
    // twips, and the stored text is replaced by "1".
    for (const char* line2 : {"", "abc", "0", "-1", "-0.5", "1e308", "1e-308", "nan", "inf", "2,5", "2.5abc", "0x10"}) {
        SCOPED_TRACE(line2);
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        write_file("ZapisNastroika.txt", std::string("\r\n") + line2 + "\r\n");
        fresh.start();
        EXPECT_EQ(fresh.form1().width(), 3000);
        EXPECT_EQ(fresh.SizeDivisor.line_text(), "1") << "a later save writes a valid size";
        // The menu marks the size in force, and no other ("2.5abc" reads as 0.4 for the mark).
        EXPECT_TRUE(fresh.form4().mnu11.checked());
        int checked = 0;
        for (const auto& item : fresh.form4().mnuRazmer.children()) checked += item->checked();
        EXPECT_EQ(checked, 1);
    }
}

TEST_F(Startup, BlanksAroundANumberAreStillThatNumber) {
    // The blank before "2" is accepted: the window becomes 3000 / 2 = 1500 twips. The original
    // text " 2", blank included, is what gets saved.
    write_file("ZapisNastroika.txt", "\r\n 2\r\n");
    start();
    EXPECT_EQ(program->form1().width(), 1500);
    EXPECT_EQ(program->SizeDivisor.line_text(), " 2") << "the text read is written back unchanged";
}

// A 24-bit BMP of w x h pixels in one colour, the simplest picture file to make by hand.
std::string bmp(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    // Each pixel row is padded to a multiple of 4 bytes: 300 pixels wide gives 900 bytes, 100
    // gives 300, and 10 gives 30 rounded up to 32.
    const int row = (w * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header followed by the 40-byte info header; the pixel rows
    // come after them.
    const int size = 54 + row * h;
    std::string f(std::size_t(size), '\0');
    // Writes v in little-endian order at byte offset at, as the BMP header fields require.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[std::size_t(at + i)] = char((v >> (8 * i)) & 0xFF);
    };
    f[0] = 'B';
    f[1] = 'M';
    // The fields, in order: total file size, pixel-data offset, info-header size, width, height,
    // one plane and 24 bits per pixel. A positive height stores the rows bottom up, which makes no
    // difference for a single colour.
    put32(2, std::uint32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(h));
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = std::size_t(54 + y * row + x * 3);
            // Each BMP pixel is stored as blue, green, red.
            f[at] = char(b);
            f[at + 1] = char(g);
            f[at + 2] = char(r);
        }
    return f;
}

TEST_F(Startup, WideSkinTakesItsHeightAsTheDiscAndTheHandsFit) {
    write_file("wide.bmp", bmp(300, 150, 200, 40, 40));
    write_file("ZapisNastroika.txt", (folder / "wide.bmp").string() + "\r\n1\r\n");
    start();
    Form1& clock = program->form1();
    // A 300 x 150 picture gives 4500 x 2250 twips at 15 twips per pixel. The centre is (150, 75),
    // and the disc's radius is 75, half the shorter side.
    EXPECT_EQ(clock.width(), 4500);
    EXPECT_EQ(clock.height(), 2250);
    EXPECT_FLOAT_EQ(clock.Face.CenterX, 150);
    EXPECT_FLOAT_EQ(clock.Face.CenterY, 75);
    EXPECT_FLOAT_EQ(clock.Face.SecondLen, 75 - 8);  // Margin = 150 / 20 = 7.5 -> 8
    // The outline is the circle of the smaller side, centred in the box.
    const platform::PixelMask& mask = clock.region()->mask;
    EXPECT_TRUE(mask.contains(150, 75));
    // (10, 75) lies 140 pixels left of the centre, outside the radius of 75; (76, 75) lies 74
    // pixels left of it, just inside.
    EXPECT_FALSE(mask.contains(10, 75));
    EXPECT_TRUE(mask.contains(76, 75));
    // The skin shows: the face centre has the skin's colour.
    EXPECT_EQ(native.window(clock.hwnd())->frame.at(120, 60), 0xFFC82828u);
}

TEST_F(Startup, TallSkinKeepsHandLengthsFromTheHeight) {
    write_file("tall.bmp", bmp(100, 200, 0, 0, 0));
    write_file("ZapisNastroika.txt", (folder / "tall.bmp").string() + "\r\n1\r\n");
    start();
    // For a 100 x 200 picture the margin is 200 / 20 = 10, so the second hand is 100 - 10 = 90
    // pixels long.
    EXPECT_FLOAT_EQ(program->form1().Face.SecondLen, 90) << "longer than the 50-pixel radius of the disc";
}

TEST_F(Startup, SkinsThatCannotBeLoadedKeepTheBuiltInDial) {
    write_file("text.jpg", "this is not a picture");
    write_file("empty.png", "");
    std::filesystem::create_directories(folder / "a folder.png");
    // Covers a file that is not a picture, an empty file, a folder with a picture's extension, and
    // a path with nothing behind it.
    for (std::string skin : {"text.jpg", "empty.png", "a folder.png", "missing.png"}) {
        SCOPED_TRACE(skin);
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        const std::string path = (folder / skin).string();
        write_file("ZapisNastroika.txt", path + "\r\n1\r\n");
        fresh.start();
        EXPECT_EQ(fresh.form1().width(), 3000) << "the 200-pixel built-in dial";
        EXPECT_EQ(fresh.SkinPath, path) << "the path is kept for the next save";
    }
}

TEST_F(Startup, ShortPathsMeanTheBuiltInDial) {
    write_file("a.b", bmp(10, 10, 0, 0, 0));
    const std::string cwd = std::filesystem::current_path().string();
    // The working folder is switched so that the relative "a.b" would name a real file. It is
    // restored straight after start, so later tests run from the original folder.
    std::filesystem::current_path(folder);
    write_file("ZapisNastroika.txt", "a.b\r\n1\r\n");  // three characters
    start();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(program->form1().width(), 3000);
}

TEST_F(Startup, ATickRepaintsOnlyWhatTheHandsCover) {
    native.set_wall_clock({2026, 1, 1, 9, 0, 0, 0});
    start();
    // The first two seconds are let pass before the count begins; the next 60 one-second ticks are
    // then measured.
    native.advance(2000);
    const std::uint64_t before = native.repainted_pixels();
    native.advance(60000);
    const double per_tick = double(native.repainted_pixels() - before) / 60;
    // Each tick must repaint less than 10% of the 200 x 200 face, that is under 4000 pixels, and
    // more than none.
    EXPECT_LT(per_tick, 0.10 * 200 * 200) << "share of the face repainted per second";
    EXPECT_GT(per_tick, 0) << "the second hand does move";
}

}  // namespace
}  // namespace rc
