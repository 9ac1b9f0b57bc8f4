// The gate judges the route table's own reading of a request: the points, keys and texts the phone will be sent, never a reading of its own.
#include "payments/GateRequest.h"

#include <algorithm>

namespace velotrine::GateRequest {

namespace {

constexpr std::uint8_t returnKey = 0x28;
constexpr std::uint8_t keypadEnter = 0x58; // the keymap sends none today; it presses the default button as Return does
constexpr std::uint8_t spaceKey = 0x2C;

ScreenPoint pointOf(PhoneInput::Point point) { return {point.first, point.second}; }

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

// Judged by the key it sends, whatever name or character chose it ("return", "\n") and whatever modifiers come with it.
bool isEnter(Keymap::Stroke stroke) { return stroke.code == returnKey || stroke.code == keypadEnter; }

bool pressesEnter(const std::vector<Keymap::Stroke>& strokes) { return std::any_of(strokes.begin(), strokes.end(), isEnter); }

std::optional<GuardedAction> key(Keymap::Stroke stroke) {
    if (isEnter(stroke)) return GuardedAction{ofKind(PaymentGuard::Kind::enter), false};
    if (stroke.code == spaceKey && stroke.modifiers == 0) return GuardedAction{ofKind(PaymentGuard::Kind::enter), true};
    return std::nullopt;
}

bool moves(const PhoneAction& nudge) { return nudge.dx != 0 || nudge.dy != 0; }

} // namespace

std::optional<GuardedAction> action(const PhoneAction& action, std::optional<ScreenPoint> pointer) {
    switch (action.kind) {
    case PhoneAction::Kind::tap: return tap(pointOf(action.at));
    case PhoneAction::Kind::swipe: {
        PaymentGuard::Action swipe = ofKind(PaymentGuard::Kind::swipe);
        swipe.x = action.at.first;
        swipe.y = action.at.second;
        swipe.x2 = action.to.first;
        swipe.y2 = action.to.second;
        return GuardedAction{swipe, false};
    }
    case PhoneAction::Kind::nudge:
        if (!action.click) return std::nullopt;
        return tap(moves(action) ? std::nullopt : pointer);
    case PhoneAction::Kind::type: {
        PaymentGuard::Action type = ofKind(PaymentGuard::Kind::type);
        type.text = action.text;
        return GuardedAction{type, !pressesEnter(action.strokes)};
    }
    case PhoneAction::Kind::key: return key(action.strokes.front());
    case PhoneAction::Kind::move:
    case PhoneAction::Kind::home: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ScreenPoint> track(const PhoneAction& action, std::optional<ScreenPoint> pointer) {
    switch (action.kind) {
    case PhoneAction::Kind::tap:
    case PhoneAction::Kind::move: return pointOf(action.at);
    case PhoneAction::Kind::swipe: return pointOf(action.to);
    case PhoneAction::Kind::nudge: return moves(action) ? std::nullopt : pointer;
    default: return pointer;
    }
}

} // namespace velotrine::GateRequest
