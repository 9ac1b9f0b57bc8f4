// Scaling with libyuv, whose "ARGB" is our BGRA: blue first in memory.
#include "platform/image/ImageScaler.h"

#include <libyuv/convert_from_argb.h>
#include <libyuv/scale_argb.h>

namespace velotrine::ImageScaler {

Image scaled(const Image& image, int width, int height) {
    if (image.empty() || width < 1 || height < 1) return Image{};
    Image result = Image::blank(width, height);
    if (libyuv::ARGBScale(image.pixels.data(), static_cast<int>(image.bytesPerRow), image.width, image.height,
                          result.pixels.data(), static_cast<int>(result.bytesPerRow), width, height, libyuv::kFilterBox) != 0)
        return Image{};
    return result;
}

std::vector<std::uint8_t> grey(const Image& image, int width, int height) {
    const Image small = scaled(image, width, height);
    std::vector<std::uint8_t> out;
    if (small.empty()) return out;
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    libyuv::ARGBToJ400(small.pixels.data(), static_cast<int>(small.bytesPerRow), out.data(), width, width, height);
    return out;
}

} // namespace velotrine::ImageScaler
