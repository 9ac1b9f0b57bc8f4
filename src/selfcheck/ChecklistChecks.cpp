// The checks of the setup checklist, the problem notice and the health, each on a faked state of its own.
#include <memory>
#include <string>

#include "app/AppState.h"
#include "selfcheck/SelfTest.h"

namespace velotrine::SelfTest {

namespace {

using State = std::unique_ptr<AppState>;

// A healthy, fully set-up state. Demo states keep their settings in memory, so nothing set here
// reaches the owner's settings.
State base() {
    State state = AppState::makeDemo();
    state->engineUp = true;
    state->bluetoothPerm = AppState::Perm::granted;
    state->cameraPerm = AppState::Perm::granted;
    state->bluetoothState = "1 connected, advertising as Velotrine";
    state->linkChoice = AppState::Link::cable;
    state->phones = {AppState::Phone{"1", "iPhone", true, 1206, 2622, 0.2}};
    state->hosts = {"H"};
    state->screenState = PhoneScreen::awake;
    state->claudeDesktopLink = AIConnect::Link::current();
    state->assistiveTouchOn = true;
    state->testPassed = true;
    state->lastHealthyKnown = true;
    state->paused = false;
    state->setupDone = true;
    return state;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool noticeTitled(const AppState& state, const char* title) {
    const auto notice = state.notice();
    return notice && notice->title == title;
}

bool noticeFix(const AppState& state, const Fix& fix) {
    const auto notice = state.notice();
    return notice && notice->fix == fix;
}

std::string describe(const std::optional<Notice>& notice) {
    if (!notice) return "no notice";
    return "notice \"" + notice->title + "\": " + notice->detail;
}

} // namespace

void checklist(SelfTestReport& report) {
    State state = base();
    report.check(state->setupComplete() && !state->notice() && state->health() == AppState::Health::ready,
                 "ready: nothing to fix", [&] { return describe(state->notice()); });

    state = base();
    state->bluetoothPerm = AppState::Perm::notAsked;
    state->bluetoothState = "starting";
    state->phones = {};
    state->hosts = {};
    state->lastHealthyKnown = false;
    state->setupDone = false;
    state->testPassed = false;
    state->claudeDesktopLink = AIConnect::Link::missing();
    state->assistiveTouchOn = false;
    report.check(state->nextStep() == 1 && state->item(1).fix == Fix::allowBluetooth,
                 "first run: next is Allow Bluetooth");
    report.check(!state->notice() && state->health() == AppState::Health::setup, "first run: no alarm, just setup");

    state = base();
    state->phones = {};
    state->usbPlugged = {"iPhone"};
    report.check(state->item(2).state == CheckState::problem && contains(state->item(2).detail, "Trust"),
                 "plugged in, not trusted");
    report.check(noticeTitled(*state, "The iPhone isn't sharing its screen"), "plugged in, not trusted: notice");

    state = base();
    state->phones = {};
    report.check(noticeTitled(*state, "The iPhone's cable is unplugged"), "cable unplugged: notice");

    state = base();
    state->screenState = PhoneScreen::locked;
    report.check(noticeTitled(*state, "Your iPhone is locked") && state->health() == AppState::Health::attention,
                 "locked: notice");

    state = base();
    state->screenState = PhoneScreen::off;
    report.check(noticeTitled(*state, "The iPhone's screen is off"), "asleep: notice");

    state = base();
    state->phones = {AppState::Phone{"1", "iPhone", false, 1206, 2622, 0.2}};
    state->hosts = {};
    report.check(noticeFix(*state, Fix::reconnect), "Bluetooth dropped: Reconnect");

    state = base();
    state->bluetoothState = "bluetooth off";
    report.check(noticeFix(*state, Fix::bluetoothSettings) && state->item(1).state == CheckState::problem,
                 "Bluetooth off on the Mac");

    state = base();
    state->claudeDesktopLink = AIConnect::Link::other("/Volumes/Velotrine/Velotrine.app/Contents/MacOS/velotrine");
    report.check(state->item(5).state == CheckState::problem && state->nextStep() == 5, "AI app points at an old copy");

    state = base();
    state->helper = HelperCheck::State::Kind::needsApproval;
    report.check(!state->stepDone(5) && contains(state->item(5).detail, "approve"),
                 "helper not approved yet: step 5 open");

    state = base();
    state->paused = true;
    report.check(state->health() == AppState::Health::paused, "paused shows in the menu bar");

    state = base();
    state->linkChoice = AppState::Link::airplay;
    state->phones = {};
    state->airplayWindow = std::nullopt;
    report.check(noticeTitled(*state, "Screen Mirroring isn't on"), "AirPlay stopped: notice");
}

} // namespace velotrine::SelfTest
