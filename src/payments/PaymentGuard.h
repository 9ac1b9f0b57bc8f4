// The payment screen rules: judging a phone screen from its recognised text alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/OCRLine.h"

namespace velotrine::PaymentGuard {

// One recognised text line, its box in pixels of the frame (origin top-left).
struct Line {
    std::string text;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// A frame's size in pixels.
struct Size {
    double width = 0;
    double height = 0;
};

enum class Kind { tap, swipe, enter, type };

// The text form of a kind ("tap", "swipe", "enter", "type"), and back, exactly and case-sensitively.
std::string name(Kind kind);
std::optional<Kind> kindNamed(const std::string& name);

// An input action as the guard sees it; points are fractions (0 to 1) of the screen.
struct Action {
    Kind kind = Kind::tap;
    std::optional<double> x;  // a tap's point, a swipe's start
    std::optional<double> y;
    std::optional<double> x2; // a swipe's end
    std::optional<double> y2;
    std::optional<std::string> text; // what a type action types
};

// Guard lines from recognised-line records, in order: texts trimmed; lines with a confidence of
// 0.3 or less, and empty ones, dropped; missing box numbers read as 0.
std::vector<Line> lines(const std::vector<OCRLine>& records);
std::vector<std::string> texts(const std::vector<Line>& lines);

// Whether the screen with these line texts is a payment screen.
bool paymentScreen(const std::vector<std::string>& texts);

// The text of the smallest line under the point (with a little padding), or the empty text.
std::string label(std::optional<double> x, std::optional<double> y, const std::vector<Line>& lines, Size frame);

// Why the action would commit a payment on this screen, in a short English phrase; nothing when
// it would not.
std::optional<std::string> assess(const std::vector<Line>& lines, Size frame, const Action& action);

} // namespace velotrine::PaymentGuard
