// The canvas a window with its own pixels draws a tick with: it must draw what Qt's painter draws
// for the same calls (the Windows coordinate rules included), and nothing outside its rectangle.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/surface_canvas.h"
#include "platform/raster_canvas.h"
#include "platform/device_picture.h"

namespace rc::platform::qt {
namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[6] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

constexpr int kSize = 120;
constexpr QRgb kBackground = 0xFFF4F0E8u;
const PixelRect kWhole{0, 0, kSize, kSize};
PixelRect device_whole(double density) { return {0, 0, device_pixels(kSize, density), device_pixels(kSize, density)}; }

using Draw = std::function<void(Canvas&)>;

// The window, kSize pixels square, at `density` device pixels to its pixel.
QImage blank(double density = 1) {
    QImage image(device_pixels(kSize, density), device_pixels(kSize, density), QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QImage on_surface(const Draw& draw, const std::vector<PixelRect>& areas = {kWhole}, double density = 1) {
    QImage image = blank(density);
    {
        SurfaceCanvas canvas(image, areas, density);
        draw(canvas);
    }
    return image;
}

// Qt's painter on an image of that density, which takes window pixels as Qt's widgets do.
QImage on_painter(const Draw& draw, double density = 1) {
    QImage image = blank(density);
    image.setDevicePixelRatio(density);
    {
        QPainter painter(&image);
        const QRegion dirty(0, 0, kSize, kSize);
        QtCanvas canvas(painter, dirty);
        draw(canvas);
    }
    image.setDevicePixelRatio(1);
    return image;
}

// How far a pixel is from the background, 0 to 1.
double ink(QRgb px) {
    return (std::abs(qRed(px) - qRed(kBackground)) + std::abs(qGreen(px) - qGreen(kBackground)) +
            std::abs(qBlue(px) - qBlue(kBackground))) /
           (3.0 * 255);
}

struct Likeness {
    double ink_here = 0, ink_there = 0;  // summed over the image
    double worst = 0;                    // the largest difference of one pixel's ink
    int channel_error = 0;               // the largest difference of one channel
};

Likeness compare(const QImage& here, const QImage& there) {
    Likeness l;
    for (int y = 0; y < here.height(); ++y)
        for (int x = 0; x < here.width(); ++x) {
            const QRgb a = here.pixel(x, y), b = there.pixel(x, y);
            l.ink_here += ink(a);
            l.ink_there += ink(b);
            l.worst = std::max(l.worst, std::abs(ink(a) - ink(b)));
            l.channel_error = std::max({l.channel_error, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
        }
    return l;
}

struct Shape {
    std::string name;
    Draw draw;
};

struct Stroke {
    std::string name;
    Draw draw;
    // How far one pixel may differ. Qt draws a one pixel pen, slanted or round, lighter than its
    // width (with 20 to 30 % less ink) where the canvas covers the width; wider pens agree closely.
    double worst;
};

// The hands and the pivot as a tick draws them: upright hands on pixel columns, slanted ones,
// odd and even widths, a half transparent colour.
const std::vector<Stroke> kStrokes = {
    {"upright, 1 px", [](Canvas& c) { c.draw_line(60, 10, 60, 100, 0xFF000000u, 1, false); }, 0.15},
    {"upright, 2 px", [](Canvas& c) { c.draw_line(60, 10, 60, 100, 0xFF303030u, 2, false); }, 0.15},
    {"level, 3 px", [](Canvas& c) { c.draw_line(10, 50, 110, 50, 0xFF303030u, 3, false); }, 0.15},
    {"slanted, 1 px", [](Canvas& c) { c.draw_line(60, 60, 20, 110, 0xFF000000u, 1, false); }, 0.55},
    {"slanted, 4 px", [](Canvas& c) { c.draw_line(60, 60, 100, 20, 0xFF404040u, 4, false); }, 0.15},
    {"steep, 3 px", [](Canvas& c) { c.draw_line(60, 60, 66, 5, 0xFF0000C0u, 3, false); }, 0.15},
    {"half transparent, 5 px", [](Canvas& c) { c.draw_line(10, 30, 110, 60, 0x80FF0000u, 5, false); }, 0.15},
    {"filled disc", [](Canvas& c) { c.fill_ellipse(52, 52, 68, 68, 0xFF202020u, 0); }, 0.15},
    {"disc with a border", [](Canvas& c) { c.fill_ellipse(30, 40, 90, 80, 0xFFFFD700u, 0xFF000000u); }, 0.4},
    {"ring", [](Canvas& c) { c.fill_ellipse(20, 20, 100, 100, 0, 0xFF000080u); }, 0.4},
};

// At 100 % and on denser screens, where both draw at the device's resolution.
TEST(SurfaceCanvas, StrokesAndDiscsLookAsQtDrawsThem) {
    for (const double density : {1.0, 1.5, 2.0})
        for (const Stroke& stroke : kStrokes) {
            SCOPED_TRACE(stroke.name + " at " + std::to_string(density));
            const Likeness l = compare(on_surface(stroke.draw, {device_whole(density)}, density), on_painter(stroke.draw, density));
            ASSERT_GT(l.ink_there, 1.0);
            EXPECT_LE(l.worst, stroke.worst);
            EXPECT_NEAR(l.ink_here, l.ink_there, (stroke.worst > 0.15 ? 0.3 : 0.03) * l.ink_there);
        }
}

// The virtual desktop's canvas, which the tests and the simulator see, covers the hands and discs
// with the same code: its pixels are the X11 program's but for the rounding of the blend.
TEST(SurfaceCanvas, TheVirtualDesktopDrawsHandsAndDiscsAlike) {
    for (const Stroke& stroke : kStrokes) {
        SCOPED_TRACE(stroke.name);
        Picture screen(kSize, kSize, kBackground);
        screen.opaque = true;
        RasterCanvas canvas(screen, kWhole);
        stroke.draw(canvas);
        const QImage there = on_surface(stroke.draw);
        int worst = 0, changed = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QRgb a = screen.at(x, y), b = there.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                changed += b != kBackground;
            }
        EXPECT_GT(changed, 0);
        EXPECT_LE(worst, 2);
    }
}

Picture stripes(int w, int h, bool opaque) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = (opaque ? 0xFF000000u : (x % 2 ? 0x80000000u : 0x20000000u)) | std::uint32_t(x * 9) << 16 |
                         std::uint32_t(y * 7) << 8 | 0x40u;
    p.opaque = opaque;
    return p;
}

// Copies and fills: the face put back under the hands, frames, backgrounds.
const std::vector<Shape> kAreas = {
    {"opaque picture, partly off the window", [](Canvas& c) { c.draw_picture(stripes(100, 30, true), 50, 40); }},
    {"picture with transparency", [](Canvas& c) { c.draw_picture(stripes(30, 25, false), 10, 20); }},
    {"opaque fill", [](Canvas& c) { c.fill_rect({5, 6, 70, 33}, 0xFF123456u); }},
    {"half transparent fill", [](Canvas& c) { c.fill_rect({20, 30, 90, 90}, 0x80FF8000u); }},
    {"frame", [](Canvas& c) { c.frame_rect({10, 10, 50, 40}, 0xFF000000u); }},
};

TEST(SurfaceCanvas, PicturesAndFillsMatchQtToTheRounding) {
    for (const Shape& shape : kAreas) {
        SCOPED_TRACE(shape.name);
        const Likeness l = compare(on_surface(shape.draw), on_painter(shape.draw));
        ASSERT_GT(l.ink_there, 1.0);
        EXPECT_LE(l.channel_error, 1);
    }
}

// Device-pixel columns, black and white: blurred to grey by anything but one to one.
Picture columns_at(double density) {
    Picture p(device_pixels(30, density), device_pixels(20, density));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.at(x, y) = x % 2 ? 0xFF000000u : 0xFFFFFFFFu;
    p.opaque = true;
    return p;
}

// A picture the runtime made at the screen's density lands on device pixels one to one, on both.
TEST(SurfaceCanvas, APictureMadeForTheDensityLandsOneToOne) {
    for (const double density : {1.5, 2.0}) {
        SCOPED_TRACE(density);
        const Picture dense = columns_at(density);
        const Draw draw = [&](Canvas& c) {
            EXPECT_EQ(c.scale(), density);
            c.draw_device_picture(dense, 10, 20);
        };
        const int left = device_pixels(10, density), top = device_pixels(20, density);
        for (const QImage& image : {on_surface(draw, {device_whole(density)}, density), on_painter(draw, density)})
            for (int y = 0; y < dense.height; ++y)
                for (int x = 0; x < dense.width; ++x)
                    ASSERT_EQ(image.pixel(left + x, top + y), dense.at(x, y)) << x << "," << y;
    }
}

bool inside(const std::vector<PixelRect>& areas, int x, int y) {
    return std::any_of(areas.begin(), areas.end(), [&](const PixelRect& r) { return r.contains(x, y); });
}

TEST(SurfaceCanvas, DrawsOnlyInsideItsRectanglesAndThereAsIfWhole) {
    // Two rectangles side by side in one band and one below, as a turning hand's boxes lie; at
    // 150 % their edges fall inside window pixels.
    const std::vector<PixelRect> areas{{30, 25, 55, 48}, {55, 25, 80, 48}, {42, 48, 74, 70}};
    std::vector<Shape> all = kAreas;
    for (const Stroke& stroke : kStrokes) all.push_back({stroke.name, stroke.draw});
    all.push_back({"dotted hand", [](Canvas& c) { c.draw_line(60, 60, 10, 30, 0xFF0000FFu, 2, true); }});
    all.push_back({"caption", [](Canvas& c) { c.draw_text({20, 40, 110, 60}, "Аларма в 7 : 30", Font{}, 0xFF0000FFu); }});
    for (const double density : {1.0, 1.5}) {
        std::vector<PixelRect> device_areas;
        for (const PixelRect& a : areas)
            device_areas.push_back({int(a.left * density), int(a.top * density), int(a.right * density),
                                    int(a.bottom * density)});
        for (const Shape& shape : all) {
            SCOPED_TRACE(shape.name + " at " + std::to_string(density));
            const QImage whole = on_surface(shape.draw, {device_whole(density)}, density);
            const QImage clipped = on_surface(shape.draw, device_areas, density);
            int changed = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    if (inside(device_areas, x, y)) {
                        ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x, y)) << "inside, at " << x << "," << y;
                        changed += clipped.pixel(x, y) != kBackground;
                    } else {
                        ASSERT_EQ(clipped.pixel(x, y), kBackground) << "outside, at " << x << "," << y;
                    }
                }
            EXPECT_GT(changed, 0) << "nothing of it lies in the rectangles, so the case shows nothing";
        }
    }
}

TEST(SurfaceCanvas, NothingOutsideTheWindowOrFromBadNumbersIsDrawn) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const QImage drawn = on_surface([&](Canvas& c) {
        c.draw_line(nan, 10, 50, 50, 0xFF000000u, 2, false);
        c.draw_line(10, 10, inf, 50, 0xFF000000u, 2, false);
        c.fill_ellipse(0, 0, inf, 40, 0xFF000000u, 0xFF000000u);
        c.fill_ellipse(50, 50, 50, 80, 0xFF000000u, 0);  // no width
        c.draw_line(-500, -500, -400, -300, 0xFF000000u, 9, false);
        c.draw_line(40, 40, 40, 40, 0xFF000000u, 6, false);  // no length: Windows and Qt draw nothing
        c.fill_rect({200, 200, 300, 300}, 0xFF000000u);
        c.draw_picture(stripes(10, 10, true), -50, 500);
    });
    EXPECT_EQ(drawn, blank());
}

}  // namespace
}  // namespace rc::platform::qt
