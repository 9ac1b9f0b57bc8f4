// How the payment gate sees an action the route table read: the input action it stands for, and where it leaves the pointer.
#pragma once

#include <optional>

#include "engine/PhoneAction.h"
#include "payments/PaymentGuard.h"

namespace velotrine {

// A point as fractions (0 to 1) of the screen's width and height.
struct ScreenPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// An input action to judge. A quiet one matters only while a payment screen was seen lately.
struct GuardedAction {
    PaymentGuard::Action action;
    bool quiet = false;
};

namespace GateRequest {

// The input action behind what the phone will be sent, or nothing when it cannot commit anything.
// `pointer` is where the phone's pointer is, for a clicking nudge.
std::optional<GuardedAction> action(const PhoneAction& action, std::optional<ScreenPoint> pointer);

// The pointer after an action that was played.
std::optional<ScreenPoint> track(const PhoneAction& action, std::optional<ScreenPoint> pointer);

} // namespace GateRequest
} // namespace velotrine
