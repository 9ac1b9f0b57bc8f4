// Every number of an action body is checked to be finite and in range here, before anything can be played.
#include "engine/ActionParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/DeviceError.h"
#include "engine/Input.h"
#include "engine/RouteParameters.h"
#include "engine/SnapshotSize.h"

namespace velotrine::ActionParameters {

namespace {

namespace P = RouteParameters;

constexpr double defaultDuration = 0.3;
constexpr std::uint16_t homeUsage = 0x0223;

// A number parameter that must be finite and within [low, high] when given.
std::optional<double> checked(const Json& body, const std::string& key, double low, double high,
                              const std::string& complaint) {
    auto value = P::number(body, key);
    if (value && !(std::isfinite(*value) && *value >= low && *value <= high)) throw DeviceError{complaint};
    return value;
}

// The size that pixel coordinates refer to: the newest frame, as scaled by "maxEdge", with
// "width" and "height" overriding.
std::pair<double, double> pixelSpace(const Json& body, const Device& device) {
    auto size = device.screen->size();
    if (!size) throw DeviceError{"no frame yet from " + device.screen->name()};
    auto [width, height] = *size;
    const double most = std::numeric_limits<int>::max();
    if (auto maxEdge = checked(body, "maxEdge", 1, HUGE_VAL, "maxEdge must be a number of at least 1")) {
        const PixelSize scaled = snapshotSize(std::nullopt, static_cast<int>(std::min(std::trunc(*maxEdge), most)), width, height);
        width = scaled.width;
        height = scaled.height;
    }
    if (auto given = checked(body, "width", 1, HUGE_VAL, "width must be a number of at least 1")) width = *given;
    if (auto given = checked(body, "height", 1, HUGE_VAL, "height must be a number of at least 1")) height = *given;
    return {width, height};
}

// The point named by the two keys, as fractions of the screen; the driver sends nothing beyond its edges.
PhoneInput::Point point(const Json& body, const std::optional<Device>& device, const std::string& xKey,
                        const std::string& yKey) {
    const auto x = P::number(body, xKey);
    const auto y = P::number(body, yKey);
    const bool fraction = P::boolean(body, "fraction").value_or(false);
    if (!device && !(fraction && x && y))
        throw DeviceError{"without a USB screen, " + xKey + "/" + yKey + " must be fractions (0-1) with fraction: true"};
    if (!x || !y) throw DeviceError{xKey + " and " + yKey + " are required"};
    if (!std::isfinite(*x) || !std::isfinite(*y)) throw DeviceError{xKey + " and " + yKey + " must be finite numbers"};
    PhoneInput::Point at{*x, *y};
    if (!fraction) {
        const auto [width, height] = pixelSpace(body, *device);
        at = {*x / width, *y / height};
    }
    return {std::clamp(at.first, 0.0, 1.0), std::clamp(at.second, 0.0, 1.0)};
}

void readNudge(const Json& body, PhoneAction& action) {
    const double dx = P::wholeNumber(body, "dx").value_or(0);
    const double dy = P::wholeNumber(body, "dy").value_or(0);
    if (std::abs(dx) > Input::largestNudge || std::abs(dy) > Input::largestNudge)
        throw DeviceError{"dx and dy must be within ±32767"};
    action.dx = static_cast<int>(dx);
    action.dy = static_cast<int>(dy);
    action.click = P::boolean(body, "click").value_or(false);
}

} // namespace

PhoneAction read(PhoneAction::Kind kind, const Json& body, PhoneAction target) {
    PhoneAction action = std::move(target);
    action.kind = kind;
    switch (kind) {
    case PhoneAction::Kind::tap:
        action.at = point(body, action.device, "x", "y");
        action.seconds = checked(body, "hold", 0, Input::longestPause, "hold must be between 0 and 60 seconds").value_or(Input::defaultHold);
        break;
    case PhoneAction::Kind::swipe:
        action.at = point(body, action.device, "x1", "y1");
        action.to = point(body, action.device, "x2", "y2");
        action.seconds =
            checked(body, "duration", 0, Input::longestPause, "duration must be between 0 and 60 seconds").value_or(defaultDuration);
        break;
    case PhoneAction::Kind::move: action.at = point(body, action.device, "x", "y"); break;
    case PhoneAction::Kind::nudge: readNudge(body, action); break;
    case PhoneAction::Kind::type: {
        auto text = P::text(body, "text");
        if (!text) throw DeviceError{"text is required"};
        action.strokes = Input::typed(*text);
        action.text = std::move(*text);
        break;
    }
    case PhoneAction::Kind::key: {
        auto key = P::text(body, "key");
        if (!key) throw DeviceError{"key is required"};
        action.strokes = {Input::keyPress(*key, P::texts(body, "modifiers").value_or(std::vector<std::string>{}))};
        break;
    }
    case PhoneAction::Kind::home: action.usage = homeUsage; break;
    }
    return action;
}

} // namespace velotrine::ActionParameters
