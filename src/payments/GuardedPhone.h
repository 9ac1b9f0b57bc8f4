// What the payment gate may do with the phone an action will reach: read its screen, and know and move its pointer.
#pragma once

#include <optional>

#include "payments/PaymentGate.h"

namespace velotrine {

class GuardedPhone {
public:
    virtual ~GuardedPhone() = default;
    // A picture of the phone's screen that arrived at `since` or later, waiting a little for one;
    // nothing when none came in time or the phone's screen can't be had at all.
    virtual std::optional<PaymentGate::Frame> read(Clock::TimePoint since) = 0;
    // Where the phone's driver last put its pointer; nothing when it doesn't know.
    virtual std::optional<ScreenPoint> pointer() = 0;
    // Moves the pointer there: the gate's own move, played at once, outside the client's actions.
    virtual void movePointer(ScreenPoint to) = 0;
    // Moves the pointer to `to` and reads a picture that shows it there: one that arrived at `since`
    // or later in which the move can be seen, or failing that one that arrived at `shownBy` or
    // later, when any picture surely shows it. By default the move, then a picture from `shownBy` on.
    virtual std::optional<PaymentGate::Frame> moveAndRead(ScreenPoint to, [[maybe_unused]] Clock::TimePoint since,
                                                          Clock::TimePoint shownBy) {
        movePointer(to);
        return read(shownBy);
    }
};

} // namespace velotrine
