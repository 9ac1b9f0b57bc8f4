// Phone screens drawn off screen for the self test's text-recognition checks.
#pragma once

#include <optional>

#include <QImage>

#include "platform/image/Image.h"

namespace velotrine::DrawnScreens {

// A 393 × 852-point lock screen ("Monday 12 October" over "9:41" on a blue-violet gradient) at scale 1.5.
std::optional<Image> lockScreen();
// A 393 × 852-point bank transfer review with a blue Confirm button at the bottom, at scale 2.
std::optional<Image> transfer();

// The picture as BGRA pixels; nothing for a null or empty one.
std::optional<Image> image(const QImage& picture);

} // namespace velotrine::DrawnScreens
