// skingen SKINDIR [--icon FILE] [--hicolor DIR]
// Draws the face pictures that come with the program into SKINDIR: night.png (a dark navy chapter
// ring with luminous marks round a pale centre), minimal.png (plain off-white with hour bars) and
// wood.jpg (a warm oak face with a brass ring), each square with the face filling it, since the
// clock cuts its window to the disc inscribed in the picture. The hands are dark, so every face
// keeps its middle light enough to show them. With --icon, also the program icon as a PNG, for
// the desktop menu; with --hicolor, the icon at the icon theme's sizes in DIR/NxN/apps/. Plain
// geometry and a fixed noise, so every build writes the same files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "platform/picture.h"
#include "platform/raster.h"

namespace {

using rc::platform::Picture;
using rc::platform::Raster;

constexpr double kPi = std::numbers::pi;

std::uint32_t rgb(double r, double g, double b, double a = 255) {
    const auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

double channel(std::uint32_t c, int shift) { return double((c >> shift) & 0xFFu); }

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto m = [&](int s) { return channel(a, s) + (channel(b, s) - channel(a, s)) * t; };
    return rgb(m(16), m(8), m(0), m(24));
}

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Every pixel coloured from its distance to the centre (in units of the radius) and its position,
// so radial gradients and textures reach the picture's corners too (the window's edge is cut there).
void shade_all(Picture& pic, const std::function<std::uint32_t(double r, double x, double y)>& colour) {
    const double c = pic.width / 2.0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            pic.at(x, y) = colour(std::hypot(dx, dy) / c, x + 0.5, y + 0.5);
        }
}

// A point on the face, `minutes` (0..60) clockwise from twelve, at `radius` pixels from the centre.
std::pair<double, double> polar(const Picture& pic, double radius, double minutes) {
    const double a = minutes / 60.0 * 2 * kPi, c = pic.width / 2.0;
    return {c + radius * std::sin(a), c - radius * std::cos(a)};
}

// A radial bar from `r0` to `r1` pixels at `minutes`.
void bar(Raster& r, const Picture& pic, double minutes, double r0, double r1, double width, std::uint32_t colour) {
    const auto [x0, y0] = polar(pic, r0, minutes);
    const auto [x1, y1] = polar(pic, r1, minutes);
    r.draw_line(x0, y0, x1, y1, width, colour);
}

void dot(Raster& r, const Picture& pic, double minutes, double radius, double size, std::uint32_t colour) {
    const auto [x, y] = polar(pic, radius, minutes);
    r.fill_ellipse(x, y, size, size, colour);
}

// ---------------------------------------------------------------------------------------------

Picture night() {
    Picture pic(240, 240);
    const double R = 120;
    const std::uint32_t navy = rgb(14, 24, 44), ring = rgb(24, 38, 66), pale = rgb(226, 232, 240),
                        mist = rgb(176, 192, 212);
    // A pale, softly lit centre that darkens into the navy chapter ring.
    shade_all(pic, [&](double d, double, double) {
        if (d < 0.70) return mix(pale, mist, smoothstep(0.0, 0.70, d));
        if (d < 0.74) return mix(mist, ring, smoothstep(0.70, 0.74, d));
        return mix(ring, navy, smoothstep(0.74, 1.0, d));
    });
    Raster r(pic);
    r.stroke_ellipse(R, R, R - 1.2, R - 1.2, 1.6, rgb(150, 165, 190));  // a thin silver edge
    r.stroke_ellipse(R, R, 0.72 * R, 0.72 * R, 1.0, rgb(120, 140, 170, 160));
    const std::uint32_t glow = rgb(232, 240, 255), faint = rgb(160, 180, 215);
    for (int m = 0; m < 60; ++m) {
        if (m % 5) {
            dot(r, pic, m, 0.93 * R, 1.1, faint);
        } else if (m % 15) {
            bar(r, pic, m, 0.80 * R, 0.93 * R, 3.2, glow);
        } else {  // the quarters: a double bar
            for (double side : {-0.55, 0.55}) bar(r, pic, m + side, 0.78 * R, 0.94 * R, 3.0, glow);
        }
    }
    return pic;
}

Picture minimal() {
    Picture pic(200, 200);
    const double R = 100;
    const std::uint32_t paper = rgb(250, 248, 243), edge = rgb(226, 222, 214);
    // Off-white, a shade deeper towards the edge, as if the face sat a little below its bezel.
    shade_all(pic, [&](double d, double, double) { return mix(paper, edge, smoothstep(0.80, 1.0, d)); });
    Raster r(pic);
    r.stroke_ellipse(R, R, R - 1.5, R - 1.5, 3.0, rgb(58, 58, 62));
    const std::uint32_t ink = rgb(40, 40, 44), light_ink = rgb(150, 150, 156);
    for (int m = 0; m < 60; ++m) {
        if (m % 15 == 0) bar(r, pic, m, 0.74 * R, 0.90 * R, 4.0, ink);
        else if (m % 5 == 0) bar(r, pic, m, 0.79 * R, 0.90 * R, 2.4, ink);
        else bar(r, pic, m, 0.87 * R, 0.90 * R, 1.0, light_ink);
    }
    return pic;
}

// Value noise on a lattice with fixed hashed values: the same every run.
double lattice(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFFu) / 65535.0;
}

double noise(double x, double y) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = smoothstep(0, 1, x - ix), fy = smoothstep(0, 1, y - iy);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Picture wood() {
    Picture pic(280, 280);
    const double R = 140;
    const std::uint32_t light = rgb(214, 166, 108), dark = rgb(160, 104, 56), brass_hi = rgb(236, 206, 128),
                        brass_lo = rgb(140, 100, 40);
    shade_all(pic, [&](double d, double x, double y) {
        if (d > 0.9) {
            // A brass ring, lit from the top left.
            const double lit = 0.5 + 0.5 * ((R - x) + (R - y)) / (2 * R);
            return mix(brass_lo, brass_hi, lit + 0.25 * std::sin((d - 0.9) / 0.1 * kPi));
        }
        // Flat-sawn oak: the growth rings of a trunk lying below the face, cut lengthwise, show as
        // nested arches; noise bends them, and the darker late wood of each ring is a thin line.
        const double bend = 14.0 * noise(x / 70.0, y / 45.0) + 3.0 * noise(x / 12.0, y / 30.0);
        const double ring = std::hypot((x - 0.45 * 2 * R) * 2.6, y - 3.2 * R) + bend;
        const double growth = ring / 13.0 + 0.8 * noise(ring / 40.0, 3.5);  // some years grew more than others
        const double phase = growth - std::floor(growth);
        const double late = std::pow(smoothstep(0.55, 0.95, phase), 2.0) * (1 - smoothstep(0.95, 1.0, phase));
        const double fibre = 0.5 + 0.5 * std::sin(x / 1.7 + 4.0 * noise(x / 5.0, y / 40.0));
        const std::uint32_t base = mix(light, dark, 0.7 * late + 0.06 * fibre + 0.12 * noise(x / 30.0, y / 30.0));
        // A slight darkening towards the ring, as if the varnish pooled there.
        return mix(base, dark, smoothstep(0.6, 0.9, d) * 0.35);
    });
    Raster r(pic);
    r.stroke_ellipse(R, R, 0.9 * R, 0.9 * R, 1.5, rgb(96, 64, 28));
    r.stroke_ellipse(R, R, R - 0.8, R - 0.8, 1.6, rgb(100, 70, 24));
    const std::uint32_t brass = rgb(226, 190, 100), shadow = rgb(70, 44, 18, 140);
    for (int m = 0; m < 60; m += 5) {
        const double size = m % 15 == 0 ? 5.2 : 3.4;
        dot(r, pic, m + 0.15, 0.80 * R + 0.8, size, shadow);  // a touch of depth below the stud
        dot(r, pic, m, 0.80 * R, size, brass);
    }
    for (int m = 0; m < 60; ++m)
        if (m % 5) dot(r, pic, m, 0.80 * R, 1.0, rgb(110, 72, 34));
    return pic;
}

// ---------------------------------------------------------------------------------------------

std::vector<unsigned char> bytes(const Picture& pic, int channels) {
    std::vector<unsigned char> out(pic.argb.size() * std::size_t(channels));
    for (std::size_t i = 0; i < pic.argb.size(); ++i) {
        const std::uint32_t p = pic.argb[i];
        unsigned char* o = &out[i * std::size_t(channels)];
        o[0] = static_cast<unsigned char>(p >> 16);
        o[1] = static_cast<unsigned char>(p >> 8);
        o[2] = static_cast<unsigned char>(p);
        if (channels == 4) o[3] = static_cast<unsigned char>(p >> 24);
    }
    return out;
}

bool write(const std::string& path, const Picture& pic) {
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const std::vector<unsigned char> data = bytes(pic, jpeg ? 3 : 4);
    const bool ok = jpeg ? stbi_write_jpg(path.c_str(), pic.width, pic.height, 3, data.data(), 92) != 0
                         : stbi_write_png(path.c_str(), pic.width, pic.height, 4, data.data(), pic.width * 4) != 0;
    if (ok)
        std::printf("%s (%dx%d)\n", path.c_str(), pic.width, pic.height);
    else
        std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, icon, hicolor;
    bool usage = false;
    for (int i = 1; i < argc && !usage; ++i) {
        const std::string arg = argv[i];
        if (arg == "--icon" && i + 1 < argc) icon = argv[++i];
        else if (arg == "--hicolor" && i + 1 < argc) hicolor = argv[++i];
        else if (dir.empty() && !arg.empty() && arg[0] != '-') dir = arg;
        else usage = true;
    }
    if (usage || dir.empty()) {
        std::fprintf(stderr, "usage: skingen SKINDIR [--icon FILE] [--hicolor DIR]\n");
        return 2;
    }
    bool ok = write(dir + "/night.png", night());
    ok = write(dir + "/minimal.png", minimal()) && ok;
    ok = write(dir + "/wood.jpg", wood()) && ok;
    if (!icon.empty()) ok = write(icon, rc::artwork::program_icon()) && ok;
    // The icon theme's usual sizes, each drawn at its own size.
    if (!hicolor.empty()) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string folder = hicolor + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            ok = write(folder + "/roundclock.png", rc::artwork::program_icon(size)) && ok;
        }
    }
    return ok ? 0 : 1;
}
