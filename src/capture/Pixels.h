// A read-only view of a 32-bit-per-pixel bitmap owned by someone else, and its two brightness measures.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/image/Image.h"

namespace velotrine {

// Pixel (x, y) is the four bytes at base + y × rowBytes + 4 × x. The first and third bytes are
// treated alike, so BGRA frames and RGBA bitmaps measure the same; the fourth is never read.
struct Pixels {
    int w = 0;
    int h = 0;
    std::size_t rowBytes = 0;
    const std::uint8_t* base = nullptr;

    // A view of the picture's own bytes, valid while the picture is kept unchanged.
    static Pixels of(const Image& image) { return {image.width, image.height, image.bytesPerRow, image.pixels.data()}; }

    const std::uint8_t* at(int x, int y) const { return base + static_cast<std::size_t>(y) * rowBytes + 4 * static_cast<std::size_t>(x); }
    // The brightest channel, 0 to 255.
    int v(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return std::max({p[0], p[1], p[2]});
    }
    int luma(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return (p[0] + 2 * p[1] + p[2]) >> 2;
    }
};

// Lends a view of a decoded picture as a bitmap context would hold it: alpha premultiplied, so a
// transparent pixel is black whatever colour it carries.
template <typename Body>
auto withPixels(const Image& decoded, Body&& body) {
    Image premultiplied = decoded;
    for (int y = 0; y < premultiplied.height; ++y) {
        std::uint8_t* p = premultiplied.row(y);
        for (int x = 0; x < premultiplied.width; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * p[3] + 127) / 255);
        }
    }
    return body(Pixels::of(premultiplied));
}

} // namespace velotrine
