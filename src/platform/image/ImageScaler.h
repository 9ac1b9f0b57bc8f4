// Resizing pictures, and the grey thumbnails made from them, with libyuv's box filter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine::ImageScaler {

// The picture stretched to exactly width × height (aspect ratio not kept); empty for sizes below 1.
// The filter is libyuv's: an exact 2 × 2 mean when both sides halve, else a bilinear blend of the
// source pixels around each output pixel. Its column blend weighs in 1/128ths that add up to
// 127/128, so a flat area comes out up to two levels darker, alpha included. A large picture is
// scaled on a few threads at once, to the same result.
Image scaled(const Image& image, int width, int height);
// The part of the picture inside `area` (clipped to it) stretched to width × height: the same
// pixels as scaling a crop of it, without making the crop.
Image scaled(const Image& image, PixelRect area, int width, int height);

// The picture stretched to width × height as grey values 0 to 255, one byte a pixel, rows top
// first: the full-range Rec. 601 luma of the scaled colours.
std::vector<std::uint8_t> grey(const Image& image, int width, int height);

} // namespace velotrine::ImageScaler
