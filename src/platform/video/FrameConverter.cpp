// Raw capture formats to BGRA with libyuv, whose "ARGB" is our BGRA (blue first in memory) and whose
// "YUY2" is V4L2's YUYV.
#include "platform/video/FrameConverter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>

namespace velotrine::FrameConverter {
namespace {

const std::uint8_t* start(std::string_view bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }

int stride(const Image& image) { return static_cast<int>(image.bytesPerRow); }

std::size_t rowBytes(PixelFormat format, int width) {
    return format == PixelFormat::yuyv ? static_cast<std::size_t>((width + 1) / 2) * 4 : static_cast<std::size_t>(width) * 4;
}

// The stride of the rows: as given, or a row without padding for 0.
std::size_t rowStride(PixelFormat format, int width, std::size_t bytesPerRow) {
    return bytesPerRow == 0 ? rowBytes(format, width) : bytesPerRow;
}

bool jpegOfSize(std::string_view bytes, int width, int height) {
    int jpegWidth = 0;
    int jpegHeight = 0;
    return libyuv::MJPGSize(start(bytes), bytes.size(), &jpegWidth, &jpegHeight) == 0 && jpegWidth == width &&
           jpegHeight == height;
}

// The fourth byte of each pixel is the capture's, not an alpha: every pixel becomes opaque.
Image fromBGR32(std::string_view bytes, int width, int height, int inStride) {
    Image image = Image::blank(width, height);
    libyuv::ARGBCopy(start(bytes), inStride, image.pixels.data(), stride(image), width, height);
    const std::vector<std::uint8_t> opaque(static_cast<std::size_t>(width), 0xFF);
    for (int y = 0; y < height; ++y) libyuv::ARGBCopyYToAlpha(opaque.data(), width, image.row(y), stride(image), width, 1);
    return image;
}

} // namespace

bool holdsFrame(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow) {
    if (width <= 0 || height <= 0) return false;
    if (format == PixelFormat::mjpeg) return jpegOfSize(bytes, width, height);
    const std::size_t row = rowBytes(format, width);
    const std::size_t step = rowStride(format, width, bytesPerRow);
    return step >= row && step <= INT32_MAX && bytes.size() >= step * static_cast<std::size_t>(height - 1) + row;
}

std::optional<Image> toBGRA(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow) {
    if (!holdsFrame(format, bytes, width, height, bytesPerRow)) return std::nullopt;
    const int inStride = static_cast<int>(rowStride(format, width, bytesPerRow));
    switch (format) {
    case PixelFormat::bgr32: return fromBGR32(bytes, width, height, inStride);
    case PixelFormat::yuyv: {
        Image image = Image::blank(width, height);
        libyuv::YUY2ToARGB(start(bytes), inStride, image.pixels.data(), stride(image), width, height);
        return image;
    }
    case PixelFormat::mjpeg: {
        Image image = Image::blank(width, height);
        if (libyuv::MJPGToARGB(start(bytes), bytes.size(), image.pixels.data(), stride(image), width, height, width,
                               height) != 0)
            return std::nullopt;
        return image;
    }
    }
    return std::nullopt;
}

SharedFrame deferred(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow) {
    if (!holdsFrame(format, bytes, width, height, bytesPerRow)) return nullptr;
    return std::make_shared<const CaptureFrame>(width, height, [format, raw = std::string(bytes), width, height, bytesPerRow] {
        return toBGRA(format, raw, width, height, bytesPerRow);
    });
}

} // namespace velotrine::FrameConverter
