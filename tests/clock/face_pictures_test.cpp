// Face pictures of every awkward kind: the clock shows the built-in dial or the picture at its size,
// never crashes and never allocates without bound.
#include <gtest/gtest.h>

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "tests/support/program_fixture.h"

namespace rc {
namespace {

std::string jpeg(int w, int h) {
    std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 7);
    std::string out;
    stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), std::size_t(size)); },
                           &out, w, h, 3, rgb.data(), 90);
    return out;
}

// A PNG whose header claims 30000 x 30000 pixels; the rest of the file is never needed.
std::string giant_png() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0x4C, 0x5C, 0x6D, 0x7E};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Two frames of one pixel each; the first frame is the picture.
std::string animated_gif() {
    const unsigned char frame[] = {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,  // 100 ms
                                   0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00};
    std::string gif = "GIF89a";
    gif += std::string("\x01\x00\x01\x00\x80\x00\x00", 7);
    gif += std::string("\xFF\x00\x00\x00\x00\xFF", 6);  // red, blue
    for (int i = 0; i < 2; ++i) gif.append(reinterpret_cast<const char*>(frame), sizeof frame);
    return gif + ";";
}

class FacePictures : public testing_support::ProgramFixture {
protected:
    double width_with(const std::string& name, const std::string& bytes) {
        write_file(name, bytes);
        write_file("ZapisNastroika.txt", (folder / name).string() + "\r\n1\r\n");
        platform::VirtualNative fresh_native;
        fresh_native.set_program_folder(folder.string());
        platform::Runtime fresh_runtime(fresh_native);
        Program fresh(fresh_runtime);
        fresh.start();
        EXPECT_TRUE(fresh.form1().visible());
        return fresh.form1().width();
    }
};

TEST_F(FacePictures, EachGivesTheDialOrItsOwnSize) {
    EXPECT_EQ(width_with("good.jpg", jpeg(120, 90)), 120 * 15);
    std::string cut = jpeg(120, 90);
    cut.resize(cut.size() / 2);
    const double truncated = width_with("cut.jpg", cut);
    EXPECT_TRUE(truncated == 3000 || truncated == 120 * 15) << truncated;
    EXPECT_EQ(width_with("giant.png", giant_png()), 3000) << "refused before decoding";
    EXPECT_EQ(width_with("moving.gif", animated_gif()), 15) << "the first frame, at its own size";
    EXPECT_EQ(width_with("zero.png", ""), 3000);
    EXPECT_EQ(width_with("words.jpg", "not a picture at all"), 3000);
}

}  // namespace
}  // namespace rc
