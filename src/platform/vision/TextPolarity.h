// Turns a screen picture into grey dark text on white, the only polarity Tesseract lays out well.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // one byte a pixel, rows top first, no padding
};

namespace TextPolarity {

// The picture as grey values with its ground white and its ink dark, whichever was lighter: dark-mode
// screens as a whole, and dark buttons or cards on light screens (a black "Pay" button) locally.
GreyImage darkTextOnLight(const Image& image);

} // namespace TextPolarity
} // namespace velotrine
