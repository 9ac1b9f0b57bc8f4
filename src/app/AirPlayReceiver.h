// Whether this computer's AirPlay receiver is on: who listens on the AirPlay port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/PortListeners.h"

namespace velotrine::AirPlayReceiver {

// The port AirPlay senders connect to.
inline constexpr std::uint16_t port = 7000;
// The settings pane that holds the AirPlay Receiver switch.
inline constexpr const char* settingsURL = "x-apple.systempreferences:com.apple.AirDrop-Handoff-Settings.extension";

// True when an AirPlay receiver program listens (one whose name holds "airplay", "uxplay" or
// "rpiplay", or what VELOTRINE_AIRPLAY_OWNER names, in any case); false when nobody listens;
// nothing when another program listens, or when it cannot be told.
std::optional<bool> judge(const std::optional<PortListeners>& listeners);
// The same for the listeners now; it reads /proc, so it runs off the main thread.
std::optional<bool> isOn();

} // namespace velotrine::AirPlayReceiver
