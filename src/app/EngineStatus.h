// What the app state reads of the engine's "/status" and of the AirPlay frame server's "/status".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "util/JsonWriter.h"

namespace velotrine {

// A key that is missing, or holds a value of another type, gives the neutral value; an array
// with one element of the wrong type counts as of another type.
struct EngineStatus {
    std::string owner;                   // "app"; "Pocket Run" without one (a sibling engine names no app)
    std::optional<std::string> version;  // "version"
    std::string bluetooth;               // "bluetooth"; "unknown" without one
    std::vector<AppState::Phone> phones; // "devices"
    std::vector<std::string> hosts;      // "hosts"
    std::vector<std::string> unmatchedHosts;
    std::optional<bool> paused;          // "paused"; nothing leaves the state's switch alone

    static EngineStatus parse(const Json& answer);
};

struct AirPlayStatus {
    int candidates = 0;                // the length of "candidates"
    std::optional<std::string> window; // the "owner" of "window"; "window" for one without an owner
    bool permission = false;           // "permission" is true: screen recording is allowed

    static AirPlayStatus parse(const Json& answer);
};

} // namespace velotrine
