// How the payment gate reads an action request: the input action it stands for, and where it leaves the pointer.
#pragma once

#include <optional>
#include <string>

#include "payments/PaymentGuard.h"
#include "util/JsonWriter.h"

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

// The action behind a request to `path` with `body`, or nothing when the input cannot commit
// anything. Pixel coordinates become fractions only with the frame's size; `pointer` is where a
// clicking nudge lands.
std::optional<GuardedAction> action(const std::string& path, const Json& body,
                                    std::optional<PaymentGuard::Size> frame, std::optional<ScreenPoint> pointer);

// The pointer after a request that succeeded.
std::optional<ScreenPoint> track(const std::string& path, const Json& body, std::optional<ScreenPoint> pointer);

} // namespace GateRequest
} // namespace velotrine
