// The phone's screen for the payment gate: the AirPlay window or the USB screenshot, with its recognised lines.
#pragma once

#include <optional>

#include "engine/HTTPRequest.h"
#include "payments/PaymentGate.h"

namespace velotrine {

class Engine;

// The frame the gate judges an action request by: the AirPlay side when the body names a
// Bluetooth "host" or no USB screen is registered, else the USB screenshot of the request's
// device. Nothing when no picture can be had, each time with a log line saying why (the gate
// then lets an action outside payment context run unchecked).
std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const HTTPRequest& request);

} // namespace velotrine
