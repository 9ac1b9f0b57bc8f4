#include "ui/design/QtPixels.h"

#include <bit>
#include <cstring>

namespace velotrine::QtPixels {

// Qt's 32-bit ARGB lies in memory as B, G, R, A on a little-endian machine: the program's order.
static_assert(std::endian::native == std::endian::little);

Image toImage(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    Image image;
    image.width = straight.width();
    image.height = straight.height();
    image.bytesPerRow = static_cast<std::size_t>(image.width) * 4;
    image.pixels.resize(image.bytesPerRow * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) std::memcpy(image.row(y), straight.constScanLine(y), image.bytesPerRow);
    return image;
}

} // namespace velotrine::QtPixels
