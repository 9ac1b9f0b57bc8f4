// Comparing pictures pixel for pixel.
#include "support/SameColours.h"

#include <algorithm>

namespace velotrine::testing {

bool sameColours(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y))) return false;
    return true;
}

} // namespace velotrine::testing
