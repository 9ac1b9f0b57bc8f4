// What the phone's screen shows, judged from the text read on a frame and the frame's brightness.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine {

class PhoneScreen {
public:
    enum Value { unknown, off, locked, awake };

    constexpr PhoneScreen(Value value = unknown) : value_(value) {} // NOLINT: a state is its value
    constexpr operator Value() const { return value_; }

    // Dark and without text: off. A lock-screen phrase, or a lone clock with a weekday date on a
    // sparse screen: locked. Any brightness or text otherwise: awake. Nothing to go on: unknown.
    static PhoneScreen classify(const std::vector<std::string>& lines, std::optional<double> meanLuma);

    // The mean grey level of the picture stretched to 24 × 52, from 0 to 1; nothing for an empty picture.
    static std::optional<double> meanLuma(const Image& image);

private:
    Value value_;
};

} // namespace velotrine
