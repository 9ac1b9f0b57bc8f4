// The phone's screen for the payment gate: the AirPlay window or the USB screen's pixels, with its recognised lines.
#pragma once

#include <functional>
#include <optional>

#include "engine/PhoneAction.h"
#include "payments/GateRequest.h"
#include "payments/GuardedPhone.h"
#include "payments/PaymentGate.h"

namespace velotrine {

class Engine;

// The frame the gate judges an action by, one that arrived at `since` or later: the USB screen of
// the phone the action reaches (the one it selected, or the one paired with the host it named),
// else the AirPlay side. Nothing when no such picture can be had, each time with a log line saying
// why (the gate then lets an action outside payment context run unchecked). `taken`, when given,
// runs once the picture is had, before its text is recognised.
std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, Clock::TimePoint since,
                                             const GuardedPhone::Taken& taken = {});

// A move of the phone's pointer that the frame must show.
struct PointerMove {
    std::optional<ScreenPoint> from; // where the pointer was; nothing when nobody knows
    ScreenPoint to;
    Clock::TimePoint since;   // frames from before the move count from here on
    Clock::TimePoint shownBy; // a frame from here on surely shows it
    std::function<void()> send; // sends the move to the phone
};

// The same once `move` is sent: the first frame of the USB screen that can be seen to show the
// pointer moved (it differs from the frame before where the pointer was and where it went, and
// nowhere else), or failing that one that arrived at `shownBy` or later; from the AirPlay side, a
// frame from `shownBy` on. Recognition starts as soon as the frame is there, right after `taken`.
std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, const PointerMove& move,
                                             const GuardedPhone::Taken& taken = {});

// How long past `since` a screen may take to deliver a frame: a capture sends a phone's screen many
// times a second, so one that sends none for a second has stalled and shows nothing of what the
// phone shows now.
inline constexpr Seconds freshFrameWait{1};

} // namespace velotrine
