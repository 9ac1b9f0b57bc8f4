// Request bodies come from AI clients: every number is checked to be finite before it is used,
// and a point whose screen size is unusable is unknown rather than a division by zero.
#include "payments/GateRequest.h"

#include <algorithm>
#include <cmath>

#include "util/JsonFields.h"
#include "util/Utf8.h"

namespace velotrine::GateRequest {

namespace {

std::optional<double> number(const Json& body, const char* key) { return JsonFields::finiteNumber(body, key); }
bool isTrue(const Json& body, const char* key) { return JsonFields::isTrue(body, key); }
std::string text(const Json& body, const char* key) { return JsonFields::string(body, key).value_or(""); }

bool isWholeNonZero(const Json& body, const char* key) {
    const Json* found = JsonFields::member(body, key);
    if (!found) return false;
    if (found->is_number_unsigned()) return found->get<std::uint64_t>() != 0;
    if (found->is_number_integer()) return found->get<std::int64_t>() != 0;
    if (!found->is_number_float()) return false;
    double value = found->get<double>();
    return std::isfinite(value) && value == std::trunc(value) && value != 0;
}

bool nudgeMoves(const Json& body) { return isWholeNonZero(body, "dx") || isWholeNonZero(body, "dy"); }

// The pixel size of the screenshot the client looked at.
std::optional<PaymentGuard::Size> divisors(const Json& body, std::optional<PaymentGuard::Size> frame) {
    if (!frame || !(frame->width > 0)) return std::nullopt;
    double width = frame->width;
    double height = frame->height;
    if (auto maxEdge = number(body, "maxEdge"); maxEdge && *maxEdge > 0) {
        double scale = std::min(*maxEdge / std::max(width, height), 1.0);
        width = std::round(scale * width);
        height = std::round(scale * height);
    }
    if (auto given = number(body, "width")) width = *given;
    if (auto given = number(body, "height")) height = *given;
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    return PaymentGuard::Size{width, height};
}

std::optional<ScreenPoint> point(const Json& body, const char* xKey, const char* yKey,
                                 std::optional<PaymentGuard::Size> frame) {
    auto x = number(body, xKey);
    auto y = number(body, yKey);
    if (!x || !y) return std::nullopt;
    if (isTrue(body, "fraction")) return ScreenPoint{*x, *y};
    auto size = divisors(body, frame);
    if (!size) return std::nullopt;
    return ScreenPoint{*x / size->width, *y / size->height};
}

PaymentGuard::Action ofKind(PaymentGuard::Kind kind) {
    PaymentGuard::Action action;
    action.kind = kind;
    return action;
}

// A tap at an optional point.
GuardedAction tap(std::optional<ScreenPoint> at) {
    PaymentGuard::Action action = ofKind(PaymentGuard::Kind::tap);
    if (at) {
        action.x = at->x;
        action.y = at->y;
    }
    return {action, false};
}

bool isListOfTexts(const Json& value) {
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
}

std::optional<GuardedAction> key(const Json& body) {
    std::string name = Utf8::lowercased(text(body, "key"));
    if (name == "enter" || name == "return") return GuardedAction{ofKind(PaymentGuard::Kind::enter), false};
    if (name != "space") return std::nullopt;
    const Json* modifiers = JsonFields::member(body, "modifiers");
    bool plain = !modifiers || !isListOfTexts(*modifiers) || modifiers->empty();
    if (!plain) return std::nullopt;
    return GuardedAction{ofKind(PaymentGuard::Kind::enter), true};
}

} // namespace

std::optional<GuardedAction> action(const std::string& path, const Json& body,
                                    std::optional<PaymentGuard::Size> frame, std::optional<ScreenPoint> pointer) {
    if (path == "/tap") return tap(point(body, "x", "y", frame));
    if (path == "/swipe") {
        PaymentGuard::Action swipe = ofKind(PaymentGuard::Kind::swipe);
        if (auto start = point(body, "x1", "y1", frame)) {
            swipe.x = start->x;
            swipe.y = start->y;
        }
        if (auto end = point(body, "x2", "y2", frame)) {
            swipe.x2 = end->x;
            swipe.y2 = end->y;
        }
        return GuardedAction{swipe, false};
    }
    if (path == "/nudge") {
        if (!isTrue(body, "click")) return std::nullopt;
        return tap(nudgeMoves(body) ? std::nullopt : pointer);
    }
    if (path == "/type") {
        std::string typed = text(body, "text");
        bool breaksLine = typed.find_first_of("\n\r") != std::string::npos;
        PaymentGuard::Action type = ofKind(PaymentGuard::Kind::type);
        type.text = typed;
        return GuardedAction{type, !breaksLine};
    }
    if (path == "/key") return key(body);
    return std::nullopt;
}

std::optional<ScreenPoint> track(const std::string& path, const Json& body, std::optional<ScreenPoint> pointer) {
    auto fractionAt = [&](const char* xKey, const char* yKey) -> std::optional<ScreenPoint> {
        auto x = number(body, xKey);
        auto y = number(body, yKey);
        if (!isTrue(body, "fraction") || !x || !y) return std::nullopt;
        return ScreenPoint{*x, *y};
    };
    if (path == "/tap" || path == "/move") return fractionAt("x", "y");
    if (path == "/swipe") return fractionAt("x2", "y2");
    if (path == "/nudge" && nudgeMoves(body)) return std::nullopt;
    return pointer;
}

} // namespace velotrine::GateRequest
