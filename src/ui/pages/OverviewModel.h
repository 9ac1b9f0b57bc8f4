// What the overview page shows for a state: its header, the boxes that say what stops the AI now,
// the checklist's rows, the payment switch and the footer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/ChecklistItem.h"
#include "ui/pages/FixAction.h"

namespace velotrine {

struct OverviewModel {
    // Where the app runs from.
    struct Location {
        bool inApplications = true;
        std::string name; // worded to follow "It's running from "
        // The state's own answer, and the name the system gives.
        static Location of(const AppState& state);
        friend bool operator==(const Location&, const Location&) = default;
    };

    struct Header {
        std::string eyebrow, title, lead;
        friend bool operator==(const Header&, const Header&) = default;
    };

    // A box with a title, a detail and maybe one button.
    struct Box {
        std::string title, detail;
        std::optional<FixAction> button{};
        friend bool operator==(const Box&, const Box&) = default;
    };

    struct Row {
        ChecklistItem item;
        bool next = false;                // highlighted: the step to do next
        std::optional<FixAction> button{}; // nothing: the chevron
        bool divider = false;             // a line below the row
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Payments {
        bool on = true;
        bool enabled = true;
        std::string symbol;
        std::string detail;
        friend bool operator==(const Payments&, const Payments&) = default;
    };

    Header header;
    std::optional<Box> problem;          // the current notice, once the phone was set up or the engine failed
    bool otherEngine = false;            // the other-engine notice
    std::optional<Box> paused;           // an information box
    std::optional<Box> notInApplications;
    std::vector<Row> rows;
    Payments payments;
    std::optional<std::string> footer;

    // The paused box, and the box of a copy outside the Applications folder with its detail.
    static Box pausedBox();
    static Box applicationsBox(std::string detail);

    static OverviewModel of(const AppState& state, const Location& location);
    static OverviewModel of(const AppState& state) { return of(state, Location::of(state)); }
};

} // namespace velotrine
