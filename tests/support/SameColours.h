// Whether two pictures show the same thing: for tests that follow pixels through an encoder and back.
#pragma once

#include "platform/image/Image.h"

namespace velotrine::testing {

// The same size and the same colours, pixel for pixel; alpha, which a PNG of an opaque picture
// does not keep, does not count.
bool sameColours(const Image& a, const Image& b);

} // namespace velotrine::testing
