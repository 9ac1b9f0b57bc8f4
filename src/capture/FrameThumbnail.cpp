// Sampling a frame into its thumbnail, and comparing two thumbnails.
#include "capture/FrameThumbnail.h"

#include <algorithm>
#include <cstdlib>

#include "capture/Pixels.h"

namespace velotrine::FrameThumbnail {

std::vector<std::uint8_t> of(const Image& frame) {
    std::vector<std::uint8_t> thumb;
    if (frame.empty()) return thumb;
    Pixels pixels = Pixels::of(frame);
    const int w = frame.width;
    const int h = frame.height;
    thumb.reserve(static_cast<std::size_t>(columns) * rows);
    int sampledColumns[columns];
    for (int c = 0; c < columns; ++c) sampledColumns[c] = std::min((c * w) / columns + w / (2 * columns), w - 1);
    for (int r = 0; r < rows; ++r) {
        int y = std::min((r * h) / rows + h / (2 * rows), h - 1);
        for (int c = 0; c < columns; ++c) thumb.push_back(static_cast<std::uint8_t>(pixels.luma(sampledColumns[c], y)));
    }
    return thumb;
}

bool differs(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int found = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 18 && ++found == 2) return true;
    }
    return false;
}

} // namespace velotrine::FrameThumbnail
