// The engine's HTTP API: status, phones, matching and pairing, screenshots and the seven input actions.
#pragma once

#include <set>
#include <string>

#include "engine/BluetoothHosts.h"
#include "engine/Devices.h"
#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"

namespace velotrine::Routes {

// The action paths.
inline const std::set<std::string> actions = {"/tap", "/swipe", "/move", "/nudge", "/type", "/key", "/home"};

// Any request to its answer, over the process's registry and peripheral. Never throws; blocks
// while a matching pass or a gesture runs; callable from many threads at once.
HTTPResponse handle(const HTTPRequest& request);
// The same over a given registry and peripheral.
HTTPResponse handle(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts);

} // namespace velotrine::Routes
