// Counting changed cells in the window around a point of two grey thumbnails.
#include "engine/PointerChange.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ProbeVerdict.h"

namespace velotrine::PointerChange {

namespace {

constexpr std::size_t cells = static_cast<std::size_t>(thumbnailWidth) * thumbnailHeight;

struct Cell {
    int column = 0;
    int row = 0;
};

// Truncation toward zero: 0.70 × 90 is 62.99…, so the centre column is 62.
Cell cellAt(double x, double y) {
    return {static_cast<int>(std::clamp(x, 0.0, 1.0) * thumbnailWidth),
            static_cast<int>(std::clamp(y, 0.0, 1.0) * thumbnailHeight)};
}

bool inWindow(Cell cell, Cell centre) {
    return std::abs(cell.column - centre.column) <= reach && std::abs(cell.row - centre.row) <= reach;
}

bool differs(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, Cell cell) {
    const std::size_t at = static_cast<std::size_t>(cell.row) * thumbnailWidth + static_cast<std::size_t>(cell.column);
    return std::abs(int(before[at]) - int(after[at])) >= threshold;
}

} // namespace

int changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, double x, double y) {
    if (before.size() != cells || after.size() != cells) return 0;
    const Cell centre = cellAt(x, y);
    int count = 0;
    for (int row = std::max(centre.row - reach, 0); row <= std::min(centre.row + reach, thumbnailHeight - 1); ++row)
        for (int column = std::max(centre.column - reach, 0); column <= std::min(centre.column + reach, thumbnailWidth - 1); ++column)
            if (differs(before, after, {column, row})) ++count;
    return count;
}

bool moved(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, std::pair<double, double> from,
           std::pair<double, double> to) {
    if (before.size() != cells || after.size() != cells) return false;
    if (changed(before, after, from.first, from.second) < ProbeVerdict::lowestScore) return false;
    if (changed(before, after, to.first, to.second) < ProbeVerdict::lowestScore) return false;
    const Cell left = cellAt(from.first, from.second), reached = cellAt(to.first, to.second);
    for (int row = 0; row < thumbnailHeight; ++row)
        for (int column = 0; column < thumbnailWidth; ++column)
            if (!inWindow({column, row}, left) && !inWindow({column, row}, reached) && differs(before, after, {column, row}))
                return false;
    return true;
}

} // namespace velotrine::PointerChange
