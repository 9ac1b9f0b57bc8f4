// Finding the phone's picture in a frame from pixel brightness and the shapes of iPhone screens.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "capture/ContentRect.h"
#include "capture/Pixels.h"

namespace velotrine::ContentDetection {

// A pixel is lit when its brightest channel is above this.
constexpr int BLACK = 28;

// Short side / long side of iPhone screens, in the order they are tried.
inline const std::array<double, 3> IPHONE_ASPECTS{1206.0 / 2622.0, 1179.0 / 2556.0, 750.0 / 1334.0};

// The bounding box of the lit pixels inside `rect` (clipped to the bitmap), or nothing. Samples a
// grid first and then grows the box, at full resolution, across lines that touch it.
std::optional<Rect> nonBlackBox(const Pixels& pixels, const Rect& rect);

// The height of a uniform, lit title bar at the top of the frame, or 0 when there is none.
int chromeTop(const Pixels& pixels);

// The largest rectangle of the given shape (short / long side, on its side when `landscape`)
// centred in `rect`, in whole pixels.
Rect fit(double aspect, bool landscape, const Rect& rect);

// The detector: "edges", "blank", "fit" or "bbox", in that order of trial. `aspectHint` is tried
// before the built-in ratios; `prefer` is an orientation to favour between fits of nearly equal size.
ContentRect detectContent(const Pixels& pixels, std::optional<double> aspectHint,
                          const std::optional<std::string>& prefer);

// The owner's aspect hint: "W/H", "H/W" or one number; only finite numbers above 0 give a hint.
std::optional<double> parseAspect(const std::optional<std::string>& text);

} // namespace velotrine::ContentDetection
