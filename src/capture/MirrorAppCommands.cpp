// Argument checks of the iPhone Mirroring tools.
#include "capture/MirrorAppCommands.h"

#include <optional>

#include "capture/ToolOutput.h"
#include "engine/Fail.h"
#include "util/Numbers.h"

namespace velotrine::MirrorAppCommands {

namespace {

// The numbers at the front of `rest`, or the usage line when one is missing or no number.
std::vector<double> numbers(const Rest& rest, std::size_t count, const char* usage) {
    if (rest.size() < count) fail(usage);
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) {
        auto value = Numbers::parseFiniteDouble(rest[i]);
        if (!value) fail(usage);
        values.push_back(*value);
    }
    return values;
}

} // namespace

void find(const Rest&, MirrorControl& control) {
    if (auto why = control.whyUnreachable()) fail(*why);
    auto window = control.findWindow();
    if (!window) fail("iPhone Mirroring window not found (open the iPhone Mirroring app and unlock pairing once)");
    out(*window);
}

void click(const Rest& rest, MirrorControl& control) {
    auto point = numbers(rest, 2, "usage: click <x> <y> [long]");
    if (auto error = control.click(point[0], point[1], rest.size() >= 3)) fail(*error);
}

void drag(const Rest& rest, MirrorControl& control) {
    const char* usage = "usage: drag <x1> <y1> <x2> <y2> [ms]";
    auto points = numbers(rest, 4, usage);
    double ms = 300;
    if (rest.size() >= 5) {
        auto value = Numbers::parseFiniteDouble(rest[4]);
        // A negative drag cannot be played, and an endless one would hold the button for ever.
        if (!value || *value < 0 || *value > MirrorControl::longestDragMs) fail(usage);
        ms = *value;
    }
    if (auto error = control.drag(points[0], points[1], points[2], points[3], ms)) fail(*error);
}

void type(const Rest& rest, MirrorControl& control) {
    std::string text;
    for (std::size_t i = 0; i < rest.size(); ++i) text += (i ? " " : "") + rest[i];
    if (auto error = control.typeText(text)) fail(*error);
}

void key(const Rest& rest, MirrorControl& control) {
    if (rest.empty()) fail("usage: key <combination, e.g. cmd+shift+left>");
    if (auto error = control.key(rest[0])) fail(*error);
}

void activate(const Rest&, MirrorControl& control) {
    if (auto error = control.activate()) fail(*error);
}

void trusted(const Rest&, MirrorControl& control) {
    out(control.trusted());
}

} // namespace velotrine::MirrorAppCommands
