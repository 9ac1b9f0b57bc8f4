// Sampling a frame into its thumbnail, and comparing two thumbnails.
#include "capture/FrameThumbnail.h"

#include <algorithm>
#include <cstdlib>

namespace velotrine::FrameThumbnail {

namespace {
int luma(const std::uint8_t* pixel) {
    return (pixel[0] + 2 * pixel[1] + pixel[2]) >> 2;
}
} // namespace

std::vector<std::uint8_t> of(const Image& frame) {
    std::vector<std::uint8_t> thumb;
    if (frame.empty()) return thumb;
    const int w = frame.width;
    const int h = frame.height;
    thumb.reserve(static_cast<std::size_t>(columns) * rows);
    int sampledColumns[columns];
    for (int c = 0; c < columns; ++c) sampledColumns[c] = std::min((c * w) / columns + w / (2 * columns), w - 1);
    for (int r = 0; r < rows; ++r) {
        int y = std::min((r * h) / rows + h / (2 * rows), h - 1);
        const std::uint8_t* row = frame.row(y);
        for (int c = 0; c < columns; ++c) {
            thumb.push_back(static_cast<std::uint8_t>(luma(row + static_cast<std::size_t>(sampledColumns[c]) * 4)));
        }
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
