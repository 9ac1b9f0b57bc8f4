// Picture construction and cropping.
#include "platform/image/Image.h"

#include <algorithm>
#include <cstring>

#include <libyuv/planar_functions.h>

namespace velotrine {

Image Image::blank(int width, int height) {
    Image image = zeroed(width, height);
    if (!image.empty())
        libyuv::ARGBRect(image.pixels.data(), static_cast<int>(image.bytesPerRow), 0, 0, width, height, 0xFF000000u);
    return image;
}

Image Image::zeroed(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.bytesPerRow = static_cast<std::size_t>(width) * 4;
    image.pixels.resize(image.bytesPerRow * static_cast<std::size_t>(height));
    return image;
}

PixelRect Image::within(PixelRect rect) const {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width);
    const int bottom = std::min(rect.y + rect.height, height);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

Image Image::cropped(PixelRect rect) const {
    const PixelRect part = within(rect);
    // Every byte is copied over, so the picture needs no colour of its own first.
    Image out = zeroed(part.width, part.height);
    for (int y = 0; y < out.height; ++y) std::memcpy(out.row(y), pixel(part.x, part.y + y), out.bytesPerRow);
    return out;
}

} // namespace velotrine
