// artwork_png OUTDIR [--scaled D]... [--density S]...
// Writes each of the program's built-in pictures to OUTDIR as a PNG, for every --scaled D the
// dial shrunk by the divisor D through Raster::draw_picture (dial_scaled_D.png), and for every
// --density S the dial drawn for a screen of S device pixels per pixel (dial_density_S.png), as a
// high-density screen shows it: for looking at, and for the tests to compare a screen with.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "platform/picture.h"
#include "platform/raster.h"

namespace {

bool write_png(const std::string& path, const rc::platform::Picture& pic) {
    std::vector<unsigned char> rgba(pic.argb.size() * 4);
    for (std::size_t i = 0; i < pic.argb.size(); ++i) {
        const std::uint32_t p = pic.argb[i];
        rgba[4 * i + 0] = static_cast<unsigned char>(p >> 16);
        rgba[4 * i + 1] = static_cast<unsigned char>(p >> 8);
        rgba[4 * i + 2] = static_cast<unsigned char>(p);
        rgba[4 * i + 3] = static_cast<unsigned char>(p >> 24);
    }
    const bool ok = stbi_write_png(path.c_str(), pic.width, pic.height, 4, rgba.data(), pic.width * 4) != 0;
    if (ok)
        std::printf("%s (%dx%d)\n", path.c_str(), pic.width, pic.height);
    else
        std::fprintf(stderr, "artwork_png: cannot write %s\n", path.c_str());
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: artwork_png OUTDIR [--scaled DIVISOR]... [--density SCALE]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outdir;
    std::vector<double> divisors, densities;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scaled" || arg == "--density") {
            if (++i >= argc) return usage();
            char* end = nullptr;
            const double d = std::strtod(argv[i], &end);
            if (end == argv[i] || *end != '\0' || !(d > 0) || !std::isfinite(d)) return usage();
            if (arg == "--density" && d > 16) return usage();  // 3200 px a side is plenty to look at
            (arg == "--scaled" ? divisors : densities).push_back(d);
        } else if (outdir.empty() && !arg.empty() && arg[0] != '-') {
            outdir = arg;
        } else {
            return usage();
        }
    }
    if (outdir.empty()) return usage();

    namespace art = rc::artwork;
    bool ok = true;
    ok &= write_png(outdir + "/dial.png", art::dial());
    ok &= write_png(outdir + "/alarm_indicator.png", art::alarm_indicator());
    ok &= write_png(outdir + "/hide_button.png", art::hide_button());
    ok &= write_png(outdir + "/close_button.png", art::close_button());
    ok &= write_png(outdir + "/knob.png", art::knob());
    ok &= write_png(outdir + "/program_icon.png", art::program_icon());

    const rc::platform::Picture dial = art::dial();
    for (double d : divisors) {
        const int w = std::max(1, static_cast<int>(std::lround(dial.width / d)));
        const int h = std::max(1, static_cast<int>(std::lround(dial.height / d)));
        rc::platform::Picture small(w, h, 0);
        rc::platform::Raster(small).draw_picture(dial, 0, 0, dial.width, dial.height, {0, 0, w, h});
        char name[64];
        std::snprintf(name, sizeof name, "/dial_scaled_%g.png", d);
        ok &= write_png(outdir + name, small);
    }
    for (double s : densities) {
        char name[64];
        std::snprintf(name, sizeof name, "/dial_density_%g.png", s);
        ok &= write_png(outdir + name, dial.redraw(s));
    }
    return ok ? 0 : 1;
}
