#include "ui/pages/AssistiveTouchModel.h"

namespace velotrine {

namespace {

using Check = AppState::PointerCheckState;

std::string detailOf(const AppState& state, bool possible) {
    switch (state.pointerCheck()) {
    case Check::running: return "Moving the pointer on the iPhone and looking for it\u2026";
    case Check::seen: return "The pointer showed up on the iPhone.";
    case Check::notSeen: return "The pointer didn't show up. Keep the iPhone unlocked, switch AssistiveTouch on, then check again.";
    case Check::couldNotRun: return "Couldn't check right now. Is the iPhone connected and unlocked?";
    case Check::idle: break;
    }
    if (state.assistiveTouchOn()) return "Your AI can tap.";
    if (possible) return "Velotrine moves the pointer a little and looks for it on the screen.";
    return "Once the iPhone is connected (steps 2 and 3), Velotrine can check this for you.";
}

CheckLine statusOf(const AppState& state, bool possible) {
    const bool on = state.assistiveTouchOn();
    const CheckState mark = on                                   ? CheckState::done
                            : state.pointerCheck() == Check::notSeen ? CheckState::problem
                                                                     : CheckState::waiting;
    return {mark, on ? "AssistiveTouch is on" : "Check that it's on", detailOf(state, possible)};
}

} // namespace

bool AssistiveTouchModel::checkPossible(const AppState& state) {
    return state.phoneConnected() && state.screenSource() != AppState::Source::none && !state.paused();
}

AssistiveTouchModel AssistiveTouchModel::of(const AppState& state) {
    const bool possible = checkPossible(state);
    const bool on = state.assistiveTouchOn();
    const bool running = state.pointerCheck() == Check::running;
    AssistiveTouchModel model;
    model.status = statusOf(state, possible);
    if (possible) model.check = CheckButton{running ? "Checking\u2026" : "Check for me", !on, !running};
    model.answer = !on ? Answer::itsOn : possible ? Answer::none : Answer::itsOff;
    return model;
}

} // namespace velotrine
