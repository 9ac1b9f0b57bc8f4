// Whether the AssistiveTouch pointer moved between two frames: the probe points and the judgement.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/PointerChange.h"
#include "platform/image/Image.h"

namespace velotrine::PointerCheck {

inline constexpr int width = PointerChange::thumbnailWidth;   // 90
inline constexpr int height = PointerChange::thumbnailHeight; // 195

// A point as fractions of the screen from its top-left corner.
struct Point {
    double x = 0;
    double y = 0;
};
// The pointer is moved to `a`, then to `b`.
inline constexpr Point a{0.30, 0.35};
inline constexpr Point b{0.70, 0.65};

// The picture stretched to width × height grey bytes, rows from the top; nothing for an empty
// picture or a size below 1.
std::optional<std::vector<std::uint8_t>> gray(const Image& image, int width = PointerCheck::width,
                                              int height = PointerCheck::height);

// The matching pass's measure: changed cells around the point of two 90 × 195 thumbnails.
int changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, Point around);

// True for a change at both probe points clearly above the change at the two other corners of
// the same rectangle: the pointer left `a` and arrived at `b`, and the screen as a whole stayed.
bool pointerMoved(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);

} // namespace velotrine::PointerCheck
