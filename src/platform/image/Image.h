// A picture in memory: 8-bit BGRA pixels, rows top first. Frames are shared immutably between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velotrine {

struct PixelRect {
    int x = 0;
    int y = 0; // from the top
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0; // at least width * 4; rows may carry padding
    std::vector<std::uint8_t> pixels;

    // A width × height picture, every pixel opaque black.
    static Image blank(int width, int height);
    // A width × height picture of zero bytes, for code that then writes every pixel.
    static Image zeroed(int width, int height);

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * bytesPerRow; }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * bytesPerRow; }
    const std::uint8_t* pixel(int x, int y) const { return row(y) + static_cast<std::size_t>(x) * 4; }

    // The part of `rect` that lies on the picture; empty (no width or height) when none does.
    PixelRect within(PixelRect rect) const;
    // The part of the picture inside `rect`, clipped to the picture; empty when nothing is left.
    Image cropped(PixelRect rect) const;
};

// The newest frame of a capture, handed out without copying.
using SharedImage = std::shared_ptr<const Image>;

} // namespace velotrine
