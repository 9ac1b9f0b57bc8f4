// The screenshot scaling rule shared by the screens that encode and the routes that report sizes.
#include "engine/SnapshotSize.h"

#include <algorithm>
#include <cmath>

namespace velotrine {

PixelSize snapshotSize(std::optional<int> maxWidth, std::optional<int> maxEdge, double width, double height) {
    double scale = 1;
    if (maxWidth) scale = std::min(*maxWidth / width, 1.0);
    if (maxEdge) {
        const double edge = *maxEdge / std::max(width, height);
        if (edge < scale) scale = edge;
    }
    // A sliver of a frame must still give a picture: a zero side cannot be encoded.
    const auto side = [scale](double length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {side(width), side(height)};
}

} // namespace velotrine
