// Resizing by area averaging: every output pixel is the mean of the source area it covers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine::ImageScaler {

// The picture stretched to exactly width × height (aspect ratio not kept); empty for sizes below 1.
Image scaled(const Image& image, int width, int height);

// The picture stretched to width × height as grey values 0 to 255, one byte a pixel, rows top
// first (Rec. 601 luma of the area-averaged colour).
std::vector<std::uint8_t> grey(const Image& image, int width, int height);

} // namespace velotrine::ImageScaler
