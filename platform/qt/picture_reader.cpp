#include "platform/qt/picture_reader.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace rc::platform::qt {

std::optional<Picture> read_picture_qt(const std::string& path) {
    // Qt refuses images over 256 MB by default, less than the largest picture the program takes
    // (4 bytes a pixel); the size check below is the limit that counts.
    const int megabytes = int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1;
    if (QImageReader::allocationLimit() < megabytes) QImageReader::setAllocationLimit(megabytes);

    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(false);  // the picture as stored, as every other backend shows it
    const auto too_large = [](const QSize& s) { return 1LL * s.width() * s.height() > kMaxPicturePixels; };
    const QSize announced = reader.size();  // from the header; decoding has not started
    if (announced.isValid() && too_large(announced)) return std::nullopt;

    QImage image;
    if (!reader.read(&image) || image.isNull() || too_large(image.size())) return std::nullopt;
    image.convertTo(QImage::Format_ARGB32);

    Picture picture(image.width(), image.height());
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.at(0, y), image.constScanLine(y), std::size_t(picture.width) * 4);
    return picture;
}

}  // namespace rc::platform::qt
