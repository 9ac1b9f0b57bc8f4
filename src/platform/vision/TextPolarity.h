// Turns a screen picture into grey dark text on white, the only polarity Tesseract lays out well.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // one byte a pixel, rows top first, no padding
};

namespace TextPolarity {

// Runs part(0) … part(count - 1), on other threads or not, and returns when all of them have run.
using ForEachPart = std::function<void(int count, const std::function<void(int)>& part)>;
void inOrder(int count, const std::function<void(int)>& part);

// The picture as grey values with its ground white and its ink dark, whichever was lighter: dark-mode
// screens as a whole, and dark buttons or cards on light screens (a black "Pay" button) locally.
// The work is cut into parts by rows, which `forEachPart` may run at the same time.
GreyImage darkTextOnLight(const Image& image, const ForEachPart& forEachPart = inOrder);

} // namespace TextPolarity
} // namespace velotrine
