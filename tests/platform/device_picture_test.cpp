// Windows on a high-density screen: the program lays out in window pixels, and a canvas with more
// device pixels per window pixel gets its pictures made at its own resolution: the built-in artwork
// drawn anew, a face picture from a file resampled from its own pixels, never a small picture
// enlarged.
#include "platform/device_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/form2.h"
#include "platform/raster.h"
#include "tests/support/program_fixture.h"

namespace rc {
namespace {

using platform::Picture;

int channel(std::uint32_t p, int shift) { return int((p >> shift) & 0xFFu); }

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int largest_difference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int worst = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(channel(a.argb[i], shift) - channel(b.argb[i], shift)));
    return worst;
}

// A 24-bit BMP of black and white pixels in a checkerboard, the hardest picture to resample.
std::string checkerboard_bmp(int size) {
    const int row = size * 3;  // a multiple of 4 for the sizes used here
    std::string bmp(54 + std::size_t(row) * std::size_t(size), '\0');
    const unsigned char header[54] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                      static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8), 0, 0,
                                      static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8), 0, 0,
                                      1, 0, 24};
    std::copy(header, header + 54, bmp.begin());
    // Rows are stored bottom up.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + y) % 2)
                bmp.replace(54 + std::size_t(size - 1 - y) * std::size_t(row) + std::size_t(x) * 3, 3, "\xFF\xFF\xFF");
    return bmp;
}

class DevicePictures : public testing_support::ProgramFixture {};

TEST_F(DevicePictures, TheBuiltInDialIsDrawnAtTheScreensDensity) {
    start();
    for (double scale : {1.25, 1.5, 2.0}) {
        const Picture& device = program->form1().device_background(scale);
        const Picture drawn = artwork::dial().redraw(scale);
        ASSERT_EQ(device.width, platform::device_pixels(200, scale));
        EXPECT_LE(largest_difference(device, drawn), 1) << "scale " << scale;
        // What this tells apart: the 200 px dial enlarged, whose numerals and ticks are blurred.
        Picture enlarged(drawn.width, drawn.height);
        platform::Raster(enlarged).draw_picture(artwork::dial(), 0, 0, 200, 200, {0, 0, drawn.width, drawn.height});
        EXPECT_GT(largest_difference(enlarged, drawn), 40) << "scale " << scale;
    }
}

TEST_F(DevicePictures, ASmallerClockDrawsTheDialAtItsOwnDeviceSize) {
    write_file("ZapisNastroika.txt", "\r\n2\r\n");
    start();
    const Picture& device = program->form1().device_background(2.0);
    EXPECT_EQ(device.width, 200) << "half of 200 window pixels, at twice the density";
    EXPECT_LE(largest_difference(device, artwork::dial()), 1) << "which is the dial's own size";
}

TEST_F(DevicePictures, AFacePictureIsResampledFromItsOwnPixels) {
    write_file("board.bmp", checkerboard_bmp(400));
    write_file("ZapisNastroika.txt", (folder / "board.bmp").string() + "\r\n2\r\n");
    start();
    ASSERT_EQ(program->form1().pixel_rect().width(), 200);
    // At 200 % the 400 px picture lands on 400 device pixels one to one: every square is kept.
    const Picture& sharp = program->form1().device_background(2.0);
    ASSERT_EQ(sharp.width, 400);
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 400; x += 41) ASSERT_EQ(sharp.at(x, y) & 0xFFFFFFu, (x + y) % 2 ? 0xFFFFFFu : 0u) << x << "," << y;
    // At 150 % it is shrunk to 300: each device pixel averages the 4/3 x 4/3 squares it covers, 3/8
    // to 5/8 of them white, so the board turns grey, where sampling would leave black and white.
    const Picture& shrunk = program->form1().device_background(1.5);
    ASSERT_EQ(shrunk.width, 300);
    for (int y = 1; y < 299; y += 7)
        for (int x = 1; x < 299; x += 5) ASSERT_NEAR(channel(shrunk.at(x, y), 8), 127.5, 33) << x << "," << y;
}

// A canvas at 200 % that keeps what it was asked to draw.
class DenseCanvas final : public platform::Canvas {
public:
    double scale() const override { return 2.0; }
    void draw_picture(const Picture&, int, int) override { ++window_pixel_pictures; }
    void draw_device_picture(const Picture& picture, int x, int y) override { device.push_back({picture, x, y}); }
    void fill_rect(const platform::PixelRect&, std::uint32_t) override {}
    void fill_ellipse(double, double, double, double, std::uint32_t, std::uint32_t) override {}
    void draw_line(double, double, double, double, std::uint32_t, int, bool) override {}
    void draw_text(const platform::PixelRect&, const std::string&, const platform::Font&, std::uint32_t) override {}

    struct Placed {
        Picture picture;
        int x, y;
    };
    std::vector<Placed> device;
    int window_pixel_pictures = 0;
};

TEST_F(DevicePictures, ButtonsAndTheKnobArePaintedAtTheCanvasDensity) {
    start();
    Form2& bar = program->form2();
    DenseCanvas canvas;
    bar.paint(canvas, {0, 0, bar.pixel_rect().width(), bar.pixel_rect().height()});
    EXPECT_EQ(canvas.window_pixel_pictures, 0) << "nothing left for the canvas to enlarge";
    const Picture hide = artwork::hide_button().redraw(2.0), close = artwork::close_button().redraw(2.0);
    bool hide_seen = false, close_seen = false;
    for (const auto& placed : canvas.device) {
        hide_seen = hide_seen || largest_difference(placed.picture, hide) == 0;
        close_seen = close_seen || largest_difference(placed.picture, close) == 0;
    }
    EXPECT_TRUE(hide_seen);
    EXPECT_TRUE(close_seen);

    // The knob's window has the knob as its background, over the window's colour.
    const Picture& knob = program->form3().device_background(2.0);
    Picture expected(30, 32, platform::argb_from_bgr(program->form3().back_color()));
    platform::Raster(expected).draw_picture(artwork::knob().redraw(2.0), 0, 0, 30, 32, {0, 0, 30, 32});
    EXPECT_LE(largest_difference(knob, expected), 1);
}

}  // namespace
}  // namespace rc
