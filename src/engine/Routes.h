// The engine's HTTP API: status, phones, matching and pairing, screenshots and the seven input actions.
#pragma once

#include <set>
#include <string>
#include <variant>

#include "engine/BluetoothHosts.h"
#include "engine/Devices.h"
#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"
#include "engine/PhoneAction.h"

namespace velotrine::Routes {

// The action paths.
inline const std::set<std::string> actions = {"/tap", "/swipe", "/move", "/nudge", "/type", "/key", "/home"};

// Any request to its answer, over the process's registry and peripheral. Never throws; blocks
// while a matching pass or a gesture runs; callable from many threads at once.
HTTPResponse handle(const HTTPRequest& request);
// The same over a given registry and peripheral.
HTTPResponse handle(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts);

// A POST to an action path, read: what it will do on which phone, or the answer that refuses it
// (the answer handle gives, nothing played). Reading may run a matching pass to find the phone's host.
using Reading = std::variant<PhoneAction, HTTPResponse>;
Reading read(const HTTPRequest& request);
Reading read(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts);
// Plays what was read: the action answer, or the driver's refusal. An action answers as handle
// answers its request because handle reads and plays it this way.
HTTPResponse play(const PhoneAction& action);
HTTPResponse play(const PhoneAction& action, Devices& devices);

} // namespace velotrine::Routes
