// The setup window's bottom bar for a state: whether it shows, its forward button, and what its buttons do.
#pragma once

#include <functional>
#include <string>

#include "app/AppState.h"

namespace velotrine {

struct BottomBarContent {
    bool shown = false;       // from step 1 on
    std::string forward;      // "Continue", "Skip for now" or "Finish"
    bool forwardPrimary = false; // the primary style rather than the secondary one

    friend bool operator==(const BottomBarContent&, const BottomBarContent&) = default;

    static BottomBarContent of(const AppState& state);
    // "Back": one page back, never before the overview.
    static void back(AppState& state);
    // The forward button: the next page; "Finish" marks setup done, registers the login item when
    // the owner chose it and it isn't yet, returns to the overview and calls `closeKeyWindow`.
    static void forwardAction(AppState& state, const std::function<void()>& closeKeyWindow);
};

} // namespace velotrine
