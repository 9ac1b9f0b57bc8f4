#include "ui/pages/TryItModel.h"

namespace velotrine {

const PhoneTest& TryItModel::shown(const AppState& state, const PhoneTest& test) {
    return state.demoTest ? *state.demoTest : test;
}

bool TryItModel::phoneSetUp(const AppState& state) {
    return state.demo() || (state.stepDone(1) && state.stepDone(2) && state.stepDone(3));
}

TryItModel TryItModel::of(const AppState& state, const PhoneTest& test) {
    const PhoneTest& model = shown(state, test);
    TryItModel page;
    const bool running = model.running();
    page.buttonLabel = running ? "Testing\u2026" : model.passed() ? "Test again" : "Test it";
    page.buttonEnabled = !running && phoneSetUp(state);
    page.resumeShown = state.paused();
    page.lines = model.lines();
    if (page.lines.empty())
        page.hint = phoneSetUp(state) ? "Keep the iPhone unlocked. The test takes about 15 seconds."
                                      : "Connect the iPhone first: steps 1 to 3 need to be green.";
    page.summary = model.summary();
    page.passed = model.passed() == true;
    page.openAtLogin = state.openAtLoginChoice();
    page.image = model.image();
    return page;
}

} // namespace velotrine
