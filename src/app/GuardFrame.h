// The phone's screen for the payment gate: the AirPlay window or the USB screen's pixels, with its recognised lines.
#pragma once

#include <optional>

#include "engine/PhoneAction.h"
#include "payments/PaymentGate.h"

namespace velotrine {

class Engine;

// The frame the gate judges an action by, one that arrived at `since` or later: the USB screen of
// the phone the action reaches (the one it selected, or the one paired with the host it named),
// else the AirPlay side. Nothing when no such picture can be had, each time with a log line saying
// why (the gate then lets an action outside payment context run unchecked).
std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, Clock::TimePoint since);

// How long past `since` a screen may take to deliver a frame: a capture sends a phone's screen many
// times a second, so one that sends none for a second has stalled and shows nothing of what the
// phone shows now.
inline constexpr Seconds freshFrameWait{1};

} // namespace velotrine
