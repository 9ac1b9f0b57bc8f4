// Raw capture formats to BGRA: plain loops over rows, as a frame is converted only when someone asks.
#include "platform/video/FrameConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/image/ImageCodec.h"

namespace velotrine::FrameConverter {
namespace {

std::uint8_t clampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// BT.601 studio-range YCbCr to RGB in fixed point (scaled by 256).
void storeYUV(std::uint8_t* out, int y, int u, int v) {
    const int c = 298 * (y - 16);
    const int d = u - 128;
    const int e = v - 128;
    out[0] = clampByte((c + 516 * d + 128) >> 8);           // blue
    out[1] = clampByte((c - 100 * d - 208 * e + 128) >> 8); // green
    out[2] = clampByte((c + 409 * e + 128) >> 8);           // red
    out[3] = 255;
}

// Settles the row stride (0 means unpadded rows) and checks that every row is in the buffer.
bool rowsFit(std::string_view bytes, int height, std::size_t& stride, std::size_t rowBytes) {
    if (stride == 0) stride = rowBytes;
    return stride >= rowBytes && bytes.size() >= stride * static_cast<std::size_t>(height - 1) + rowBytes;
}

std::optional<Image> fromBGR32(std::string_view bytes, int width, int height, std::size_t stride) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (!rowsFit(bytes, height, stride, rowBytes)) return std::nullopt;
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data()) + stride * static_cast<std::size_t>(y);
        std::uint8_t* out = image.row(y);
        std::memcpy(out, in, rowBytes);
        for (int x = 0; x < width; ++x) out[x * 4 + 3] = 255;
    }
    return image;
}

std::optional<Image> fromYUYV(std::string_view bytes, int width, int height, std::size_t stride) {
    const std::size_t rowBytes = static_cast<std::size_t>((width + 1) / 2) * 4;
    if (!rowsFit(bytes, height, stride, rowBytes)) return std::nullopt;
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data()) + stride * static_cast<std::size_t>(y);
        std::uint8_t* out = image.row(y);
        for (int x = 0; x < width; x += 2, in += 4) {
            storeYUV(out + x * 4, in[0], in[1], in[3]);
            if (x + 1 < width) storeYUV(out + (x + 1) * 4, in[2], in[1], in[3]);
        }
    }
    return image;
}

std::optional<Image> fromMJPEG(std::string_view bytes, int width, int height) {
    auto image = ImageCodec::decode(bytes);
    if (!image || image->width != width || image->height != height) return std::nullopt;
    return image;
}

} // namespace

std::optional<Image> toBGRA(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow) {
    if (width <= 0 || height <= 0) return std::nullopt;
    switch (format) {
    case PixelFormat::bgr32: return fromBGR32(bytes, width, height, bytesPerRow);
    case PixelFormat::yuyv: return fromYUYV(bytes, width, height, bytesPerRow);
    case PixelFormat::mjpeg: return fromMJPEG(bytes, width, height);
    }
    return std::nullopt;
}

} // namespace velotrine::FrameConverter
