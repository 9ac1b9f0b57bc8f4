// One recognised line of text: the only shape of recognised text in the program.
#pragma once

#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

// A string-keyed record placed unchanged into JSON answers and tool output:
// "text" (string), "conf" (0 to 1), "x", "y", "w", "h" (whole pixels of the recognised image,
// origin top-left, carried as doubles).
using OCRLine = Json;

inline OCRLine makeOCRLine(std::string text, double conf, double x, double y, double w, double h) {
    return Json{{"text", std::move(text)}, {"conf", conf}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

} // namespace velotrine
