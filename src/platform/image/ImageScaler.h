// Resizing pictures, and the grey thumbnails made from them, with a box filter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine::ImageScaler {

// The picture stretched to exactly width × height (aspect ratio not kept); empty for sizes below 1.
// Shrinking (neither side grows) makes each output pixel the mean of the source area it covers,
// pixels on its edge counted by the share covered, within a level or two of the exact mean, a flat
// area exactly flat; large pictures are shrunk on a few threads at once. Growing is libyuv's
// bilinear blend, whose column weights in 1/128ths add up to 127/128, so a flat area comes out up
// to two levels darker, alpha included.
Image scaled(const Image& image, int width, int height);

// The picture stretched to width × height as grey values 0 to 255, one byte a pixel, rows top
// first: the full-range Rec. 601 luma of the scaled colours.
std::vector<std::uint8_t> grey(const Image& image, int width, int height);

} // namespace velotrine::ImageScaler
