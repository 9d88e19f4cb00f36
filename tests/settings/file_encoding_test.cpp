// The settings file's characters: text the system code page holds keeps the bytes it always had,
// anything else is kept whole as UTF-8 behind a byte-order mark, and both read back as written.
#include "settings/file_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_fixture.h"

namespace rc::settings {
namespace {

using namespace std::string_literals;

const std::string kMark = "\xEF\xBB\xBF";

// A one-byte code page like the Windows ones: Latin-1 here, so that Cyrillic is what it cannot
// hold. A character outside it becomes '?', as the system's conversion does.
std::string latin1_from_utf8(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
        out += code < 0x100 ? char(code) : '?';
        i += std::size_t(length);
    }
    return out;
}

std::string latin1_to_utf8(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const Codepage kLatin1{latin1_from_utf8, latin1_to_utf8};
const Codepage kUtf8System{[](const std::string& s) { return s; }, [](const std::string& s) { return s; }};

// What a save writes and what the next start reads from it.
std::string file_bytes(const std::string& path, const std::string& size, const Codepage& codepage) {
    const auto [line1, line2] = encode_settings_lines(path, size, codepage);
    return settings_text(line1, line2);
}
SettingsLines read_back(const std::string& bytes, const Codepage& codepage) {
    return decode_settings_lines(parse_settings_text(bytes), codepage);
}

TEST(SettingsFileEncoding, TextTheCodePageHoldsKeepsItsBytes) {
    EXPECT_EQ(file_bytes("C:\\Skin\\wood.jpg", "2", kLatin1), "C:\\Skin\\wood.jpg\r\n2\r\n");
    EXPECT_EQ(file_bytes("C:\\Skin\\caf\u00e9.jpg", "2", kLatin1), "C:\\Skin\\caf\xE9.jpg\r\n2\r\n");
    EXPECT_EQ(file_bytes("", "1", kLatin1), "\r\n1\r\n");
}

TEST(SettingsFileEncoding, TextTheCodePageCannotHoldIsWrittenAsMarkedUtf8) {
    EXPECT_EQ(file_bytes("C:\\Skin\\\u0434\u044a\u0440\u0432\u043e.jpg", "2", kLatin1),
              kMark + "C:\\Skin\\\u0434\u044a\u0440\u0432\u043e.jpg\r\n2\r\n");
}

TEST(SettingsFileEncoding, EveryPathComesBackAsItWasSaved) {
    const std::string paths[] = {
        "C:\\Skin\\wood.jpg",
        "C:\\Skin\\caf\u00e9.jpg",
        "C:\\Skin\\\u0434\u044a\u0440\u0432\u043e.jpg",                // Cyrillic
        "D:\\\u00e9t\u00e9\\\u03c1\u03bf\u03bb\u03cc\u03b9.png",       // held and not held in one path
        "C:\\\u6642\u8a08\\face.bmp",                                  // CJK
        "C:\\faces\\\U0001F570.png",                                   // four UTF-8 bytes
        "C:\\Skin\\a?b.jpg",                                           // a real question mark is kept
        "",
    };
    for (const Codepage* codepage : {&kLatin1, &kUtf8System}) {
        for (const std::string& path : paths) {
            const SettingsLines lines = read_back(file_bytes(path, "3.33333333333333", *codepage), *codepage);
            EXPECT_EQ(lines.line1, path);
            EXPECT_EQ(lines.line2, "3.33333333333333") << path;
        }
    }
}

TEST(SettingsFileEncoding, FilesWithoutTheMarkReadInTheCodePage) {
    const SettingsLines lines = read_back("C:\\Skin\\caf\xE9.jpg\r\n0.5\r\n", kLatin1);
    EXPECT_EQ(lines.line1, "C:\\Skin\\caf\u00e9.jpg");
    EXPECT_EQ(lines.line2, "0.5");
    EXPECT_FALSE(read_back("", kLatin1).line1.has_value());
    EXPECT_EQ(read_back(kMark, kLatin1).line1, "") << "the mark alone is an empty first line";
}

// A file a Windows clock wrote in UTF-8 is read by a clock whose system text is UTF-8 already.
class MarkedSettingsFile : public testing_support::ProgramFixture {};

TEST_F(MarkedSettingsFile, IsReadWithoutItsMarkOnEveryPlatform) {
    std::filesystem::create_directories(folder / "\u0421\u043a\u0438\u043d");
    std::string bmp(54 + 300 * 80, '\0');
    const unsigned char header[54] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 100, 0, 0, 0,
                                      80, 0, 0, 0, 1, 0, 24};
    std::copy(header, header + 54, bmp.begin());
    const std::string skin = (folder / "\u0421\u043a\u0438\u043d" / "\u03c1\u03bf\u03bb\u03cc\u03b9.bmp").string();
    write_file("\u0421\u043a\u0438\u043d/\u03c1\u03bf\u03bb\u03cc\u03b9.bmp", bmp);
    write_file("ZapisNastroika.txt", kMark + skin + "\r\n2\r\n");
    start();
    EXPECT_EQ(program->SkinPath, skin);
    EXPECT_EQ(program->form1().pixel_rect().width(), 50) << "the skin, at half size";
}

}  // namespace
}  // namespace rc::settings
