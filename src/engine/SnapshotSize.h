// The size of a screenshot: the frame scaled down to a maximum width and edge, never enlarged.
#pragma once

#include <optional>

namespace velotrine {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// scale = min(maxWidth / width, 1), then lowered to maxEdge / the longer side when that is
// smaller; each side times the scale, rounded half away from zero, and at least one pixel.
PixelSize snapshotSize(std::optional<int> maxWidth, std::optional<int> maxEdge, double width, double height);

} // namespace velotrine
