// Where the phone's picture lies in a frame, and how that was found.
#pragma once

#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

// A rectangle in pixels of a frame, origin at its top-left corner.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double area() const { return width * height; }
    bool contains(const Rect& other) const {
        return other.x >= x && other.y >= y && other.maxX() <= maxX() && other.maxY() <= maxY();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct ContentRect {
    Rect rect;               // always whole numbers
    std::string orientation; // "portrait" or "landscape"
    std::string method;      // "edges", "fit", "blank" or "bbox"

    // {"x", "y", "w", "h" (whole numbers, fractions cut toward zero), "orientation", "method"}
    Json json() const;
};

} // namespace velotrine
