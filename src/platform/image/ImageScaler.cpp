// Scaling with libyuv, whose "ARGB" is our BGRA: blue first in memory. A large picture is scaled in
// bands of output rows on a few threads; each band is clipped from the same whole-picture scale, so
// the bands join without a seam and the result is the one a single call gives.
#include "platform/image/ImageScaler.h"

#include <algorithm>
#include <atomic>

#include <libyuv/convert_from_argb.h>
#include <libyuv/scale_argb.h>

#include "platform/image/BandPool.h"

namespace velotrine::ImageScaler {

namespace {

// A band of about 64 thousand output pixels is worth handing to another thread.
constexpr int pixelsPerBand = 1 << 16;

int bandsFor(int width, int height, const BandPool& pool) {
    const long long pixels = static_cast<long long>(width) * height;
    return static_cast<int>(std::clamp<long long>(pixels / pixelsPerBand, 1, std::min(pool.width(), height)));
}

} // namespace

Image scaled(const Image& image, int width, int height) { return scaled(image, {0, 0, image.width, image.height}, width, height); }

Image scaled(const Image& image, PixelRect area, int width, int height) {
    const PixelRect part = image.within(area);
    if (part.width < 1 || part.height < 1 || width < 1 || height < 1) return Image{};
    Image result = Image::zeroed(width, height);
    BandPool& pool = BandPool::shared();
    const int bands = bandsFor(width, height, pool);
    std::atomic<bool> failed{false};
    pool.run(bands, [&](int band) {
        const int top = height * band / bands;
        const int bottom = height * (band + 1) / bands;
        if (libyuv::ARGBScaleClip(image.pixel(part.x, part.y), static_cast<int>(image.bytesPerRow), part.width, part.height,
                                  result.pixels.data(), static_cast<int>(result.bytesPerRow), width, height, 0, top, width,
                                  bottom - top, libyuv::kFilterBox) != 0)
            failed = true;
    });
    return failed ? Image{} : result;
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
