// What the screen-source page shows for a state: the chosen way, and for it the checks and the
// buttons that fix what is missing.
#pragma once

#include <optional>
#include <string>

#include "app/AppState.h"
#include "ui/pages/CheckLine.h"
#include "ui/pages/FixAction.h"

namespace velotrine {

struct ScreenModel {
    struct Cable {
        CheckLine screenAccess;
        CheckLine phone;
        std::optional<FixAction> fix; // the camera permission's
        friend bool operator==(const Cable&, const Cable&) = default;
    };

    struct AirPlay {
        CheckLine receiver;
        CheckLine recording;
        CheckLine mirroring;
        bool receiverSettings = false; // the "AirPlay Settings" button
        bool allowRecording = false;   // "Allow Screen Recording" and "Reopen Velotrine"
        friend bool operator==(const AirPlay&, const AirPlay&) = default;
    };

    AppState::Link choice = AppState::Link::cable;
    std::string macName; // in the AirPlay instructions and picture
    Cable cable;
    AirPlay airplay;

    static ScreenModel of(const AppState& state);
    friend bool operator==(const ScreenModel&, const ScreenModel&) = default;
};

} // namespace velotrine
