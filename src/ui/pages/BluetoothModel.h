// What the Bluetooth page shows for a state: its two checks, its one fix and the permission hint.
#pragma once

#include <optional>

#include "app/AppState.h"
#include "ui/pages/CheckLine.h"
#include "ui/pages/FixAction.h"

namespace velotrine {

struct BluetoothModel {
    bool otherEngine = false; // the other-engine notice above the card
    CheckLine permission;
    CheckLine power;
    std::optional<FixAction> fix; // the first checklist item's, while it is not done
    bool permissionHint = false;  // macOS is asking and the owner has not answered yet

    static BluetoothModel of(const AppState& state);
    friend bool operator==(const BluetoothModel&, const BluetoothModel&) = default;
};

} // namespace velotrine
