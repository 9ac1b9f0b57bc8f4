// Counting changed cells in the window around a point of two grey thumbnails.
#include "engine/PointerChange.h"

#include <algorithm>
#include <cstdlib>

namespace velotrine::PointerChange {

int changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, double x, double y) {
    constexpr std::size_t cells = static_cast<std::size_t>(thumbnailWidth) * thumbnailHeight;
    if (before.size() != cells || after.size() != cells) return 0;
    // Truncation toward zero: 0.70 × 90 is 62.99…, so the centre column is 62.
    const int cx = static_cast<int>(std::clamp(x, 0.0, 1.0) * thumbnailWidth);
    const int cy = static_cast<int>(std::clamp(y, 0.0, 1.0) * thumbnailHeight);
    int count = 0;
    for (int row = std::max(cy - reach, 0); row <= std::min(cy + reach, thumbnailHeight - 1); ++row) {
        for (int column = std::max(cx - reach, 0); column <= std::min(cx + reach, thumbnailWidth - 1); ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * thumbnailWidth + static_cast<std::size_t>(column);
            if (std::abs(int(before[at]) - int(after[at])) >= threshold) ++count;
        }
    }
    return count;
}

} // namespace velotrine::PointerChange
