// What the payment gate may do with the phone an action will reach: read its screen, and know and move its pointer.
#pragma once

#include <functional>
#include <optional>

#include "payments/PaymentGate.h"

namespace velotrine {

class GuardedPhone {
public:
    // What the gate does the moment the picture it will judge has been taken, while the picture's
    // text is recognised.
    using Taken = std::function<void()>;

    virtual ~GuardedPhone() = default;
    // A picture of the phone's screen that arrived at `since` or later, waiting a little for one;
    // nothing when none came in time or the phone's screen can't be had at all.
    virtual std::optional<PaymentGate::Frame> read(Clock::TimePoint since) = 0;
    // The same, calling `taken` once the picture has been taken and before its text is recognised;
    // not at all when no picture came. By default once the read gave a frame.
    virtual std::optional<PaymentGate::Frame> readThen(Clock::TimePoint since, const Taken& taken) {
        auto frame = read(since);
        if (frame) taken();
        return frame;
    }
    // Where the phone's driver last put its pointer; nothing when it doesn't know.
    virtual std::optional<ScreenPoint> pointer() = 0;
    // Moves the pointer there: the gate's own move, played at once, outside the client's actions.
    virtual void movePointer(ScreenPoint to) = 0;
    // Sends the pointer there ahead of an action that begins there, without waiting for it to
    // arrive: the gate's own move too. By default nothing, and the action takes it there itself.
    virtual void approach([[maybe_unused]] ScreenPoint to) {}
    // Moves the pointer to `to` and reads a picture that shows it there: one that arrived at `since`
    // or later in which the move can be seen, or failing that one that arrived at `shownBy` or
    // later, when any picture surely shows it; `taken` as for readThen. By default the move, then a
    // picture from `shownBy` on.
    virtual std::optional<PaymentGate::Frame> moveAndRead(ScreenPoint to, [[maybe_unused]] Clock::TimePoint since,
                                                          Clock::TimePoint shownBy, const Taken& taken) {
        movePointer(to);
        return readThen(shownBy, taken);
    }
};

} // namespace velotrine
