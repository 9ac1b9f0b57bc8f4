// The JSON form of a content rectangle.
#include "capture/ContentRect.h"

#include <cstdint>

namespace velotrine {

Json ContentRect::json() const {
    auto whole = [](double value) { return static_cast<std::int64_t>(value); };
    return Json{{"x", whole(rect.x)},       {"y", whole(rect.y)},          {"w", whole(rect.width)},
                {"h", whole(rect.height)}, {"orientation", orientation}, {"method", method}};
}

} // namespace velotrine
