// What the setup window's rail shows for a state: its rows, the live status lines and the version line.
#pragma once

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CheckState.h"

namespace velotrine {

struct RailContent {
    RailContent() = delete;

    struct Row {
        int step = 0; // 0: the overview row
        std::string title{};
        bool shown = false;      // the page of this row is shown: the white highlight
        bool next = false;       // the first unfinished step: the arrow
        CheckState state = CheckState::waiting; // a step's checklist state (the overview has none)
        // Semibold ink rather than medium muted: the row shown, or the next step.
        bool emphasised() const { return shown || next; }
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct StatusLine {
        bool good = false; // a green dot rather than a faint one
        std::string text{};
        friend bool operator==(const StatusLine&, const StatusLine&) = default;
    };

    // "Overview", then one row per step title.
    static std::vector<Row> rows(const AppState& state);
    // The phone, the screen and Bluetooth, and "Control paused" while control is paused.
    static std::vector<StatusLine> status(const AppState& state);
    // "Version " and the app's version.
    static std::string version();
};

} // namespace velotrine
