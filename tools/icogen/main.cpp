// icogen OUT.ico
// Writes the program's icon as a Windows icon file with 16, 32 and 48 pixel images, each scaled
// from the built-in artwork by the program's own scaler. Entries are 32-bit bitmaps with an AND
// mask, which every Windows version and the resource compiler read.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "platform/picture.h"
#include "platform/raster.h"

namespace {

using rc::platform::Picture;

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

Picture scaled(const Picture& source, int size) {
    Picture out(size, size);
    rc::platform::Raster(out).draw_picture(source, 0, 0, source.width, source.height, {0, 0, size, size});
    return out;
}

// One icon image: BITMAPINFOHEADER (height doubled for the mask), BGRA rows bottom-up, then the
// 1-bit AND mask, rows padded to 32 bits.
std::vector<unsigned char> icon_image(const Picture& p) {
    std::vector<unsigned char> out;
    put32(out, 40);
    put32(out, std::uint32_t(p.width));
    put32(out, std::uint32_t(p.height * 2));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x) put32(out, p.at(x, y));
    const int stride = (p.width + 31) / 32 * 4;
    for (int y = p.height - 1; y >= 0; --y) {
        std::vector<unsigned char> row(std::size_t(stride), 0);
        for (int x = 0; x < p.width; ++x)
            if ((p.at(x, y) >> 24) == 0) row[std::size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icogen OUT.ico\n");
        return 2;
    }
    const Picture source = rc::artwork::program_icon();
    const int sizes[] = {16, 32, 48};
    std::vector<std::vector<unsigned char>> images;
    for (int size : sizes) images.push_back(icon_image(scaled(source, size)));

    std::vector<unsigned char> file;
    put16(file, 0);  // reserved
    put16(file, 1);  // icon
    put16(file, unsigned(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<unsigned char>(sizes[i]));  // 256 would be written as 0
        file.push_back(static_cast<unsigned char>(sizes[i]));
        file.push_back(0);  // no palette
        file.push_back(0);
        put16(file, 1);   // planes
        put16(file, 32);  // bits per pixel
        put32(file, std::uint32_t(images[i].size()));
        put32(file, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) {
        std::fprintf(stderr, "icogen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
