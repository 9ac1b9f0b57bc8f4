#include "ui/setup/BottomBarContent.h"

#include <algorithm>

namespace velotrine {

namespace {

bool onLastStep(const AppState& state) { return state.step() >= static_cast<int>(AppState::stepTitles().size()); }

} // namespace

BottomBarContent BottomBarContent::of(const AppState& state) {
    if (onLastStep(state)) return {state.step() >= 1, "Finish", true};
    const bool done = state.stepDone(state.step());
    return {state.step() >= 1, done ? "Continue" : "Skip for now", done};
}

void BottomBarContent::back(AppState& state) { state.step = std::max(0, state.step() - 1); }

void BottomBarContent::forwardAction(AppState& state, const std::function<void()>& closeKeyWindow) {
    if (!onLastStep(state)) {
        state.step = state.step() + 1;
        return;
    }
    state.setupDone = true;
    if (state.openAtLoginChoice() && !state.launchAtLogin()) state.setLaunchAtLogin(true);
    state.step = 0;
    closeKeyWindow();
}

} // namespace velotrine
