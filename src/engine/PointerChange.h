// The pointer-change measure: how many cells around a point differ between two grey thumbnails.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace velotrine::PointerChange {

inline constexpr int thumbnailWidth = 90;
inline constexpr int thumbnailHeight = 195;
// Cells whose grey values differ by this much or more count as changed.
inline constexpr int threshold = 13;
// The window reaches this many cells to each side of the point's cell.
inline constexpr int reach = 7;

// The number of changed cells (0 to 225) in the window around (x, y), fractions of the picture,
// of two 90 × 195 thumbnails. Thumbnails of another size count nothing.
int changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, double x, double y);

// Whether `after` shows the pointer moved from `from` to `to` since `before`: the windows around
// both points changed in at least as many cells as the matching pass asks of a probe, and not one
// cell outside them changed (a screen that changes elsewhere says nothing of where the pointer is).
bool moved(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, std::pair<double, double> from,
           std::pair<double, double> to);

} // namespace velotrine::PointerChange
