#include "selfcheck/DemoStates.h"

namespace velotrine::DemoStates {

using Perm = AppState::Perm;
using Link = AIConnect::Link;

std::unique_ptr<AppState> ready() {
    auto state = AppState::makeDemo();
    state->engineUp = true;
    state->bluetoothPerm = Perm::granted;
    state->cameraPerm = Perm::granted;
    state->bluetoothState = "1 connected, advertising as Velotrine";
    state->linkChoice = AppState::Link::cable;
    state->phones = {AppState::Phone{"00008150-0000", "iPhone 17 Pro", true, 1206, 2622, 0.3}};
    state->hosts = {"7C0E3A52-0000-0000-0000-000000000000"};
    state->usbPlugged = {"iPhone"};
    state->screenState = PhoneScreen::awake;
    state->claudePath = "/usr/local/bin/claude";
    state->claudeDesktopInstalled = true;
    state->codexInstalled = true;
    state->claudeDesktopLink = Link::current();
    state->claudeCodeLink = Link::current();
    state->codexLink = Link::missing();
    state->airplayReceiverOn = true;
    state->assistiveTouchOn = true;
    state->testPassed = true;
    state->setupDone = true;
    state->lastHealthyKnown = true;
    state->paused = false;
    return state;
}

std::unique_ptr<AppState> firstRun() {
    auto state = ready();
    state->bluetoothPerm = Perm::notAsked;
    state->cameraPerm = Perm::notAsked;
    state->bluetoothState = "starting";
    state->phones = {};
    state->hosts = {};
    state->usbPlugged = {};
    state->screenState = PhoneScreen::unknown;
    state->claudeDesktopLink = Link::missing();
    state->claudeCodeLink = Link::missing();
    state->assistiveTouchOn = false;
    state->testPassed = false;
    state->setupDone = false;
    state->lastHealthyKnown = false;
    return state;
}

std::unique_ptr<PhoneTest> testRun(const std::vector<TestLine>& lines, bool passed, std::string summary,
                                   SharedImage picture) {
    auto test = std::make_unique<PhoneTest>();
    std::vector<PhoneTest::Line> made;
    for (const TestLine& line : lines)
        made.push_back(PhoneTest::Line{static_cast<int>(made.size()), line.title, line.mark, line.detail});
    test->lines = std::move(made);
    test->passed = passed;
    test->summary = std::move(summary);
    test->image = std::move(picture);
    return test;
}

} // namespace velotrine::DemoStates
