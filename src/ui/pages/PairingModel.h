// What the pairing page shows for a state: the names in its instructions and picture, the
// connection checks and whether the matching can be started again.
#pragma once

#include <optional>
#include <string>

#include "app/AppState.h"
#include "ui/pages/CheckLine.h"

namespace velotrine {

struct PairingModel {
    std::string advertisedName; // what the iPhone lists under Other Devices
    std::string macName;        // what it may list under My Devices once paired
    CheckLine connection;
    std::optional<CheckLine> matching; // with the cable only
    bool matchAgain = false;

    static PairingModel of(const AppState& state);
    friend bool operator==(const PairingModel&, const PairingModel&) = default;
};

} // namespace velotrine
