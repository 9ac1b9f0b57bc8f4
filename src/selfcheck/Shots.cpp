// Every shot starts from a new healthy or first-run state and changes what its page is about.
#include "selfcheck/Shots.h"

#include "selfcheck/DemoStates.h"

namespace velotrine::Shots {

namespace {

using DemoStates::firstRun;
using DemoStates::ready;
using Mark = PhoneTest::Mark;
using Perm = AppState::Perm;
using Make = std::function<std::unique_ptr<AppState>()>;

// `base` and then `change`.
Make changed(std::unique_ptr<AppState> (*base)(), std::function<void(AppState&)> change) {
    return [base, change] {
        auto state = base();
        change(*state);
        return state;
    };
}

void unplugged(AppState& state) {
    state.phones = {};
    state.usbPlugged = {};
}

// Every phone with Bluetooth not connected, and no hosts.
void bluetoothGone(AppState& state) {
    std::vector<AppState::Phone> phones = state.phones();
    for (auto& phone : phones) phone.bluetooth = false;
    state.phones = std::move(phones);
    state.hosts = {};
}

void testFailing(AppState& state) { state.testPassed = false; }

const char* const seeTheScreen = "See the iPhone's screen";

// The runs of a passed test, of one whose pointer never showed, and of one on a locked phone.
std::vector<DemoStates::TestLine> passedLines(const std::string& screenLabel) {
    return {{seeTheScreen, Mark::ok, screenLabel},
            {"Press Home", Mark::ok, std::nullopt},
            {"Move the pointer", Mark::ok, "AssistiveTouch is on"},
            {"Open Settings by typing", Mark::ok, std::nullopt},
            {"Back to the Home screen", Mark::ok, std::nullopt}};
}

std::vector<DemoStates::TestLine> noPointerLines(const std::string& screenLabel) {
    auto lines = passedLines(screenLabel);
    lines[2] = {"Move the pointer", Mark::warning,
                "The pointer didn't show up, so taps won't work. On the iPhone, turn on Settings \u203A Accessibility "
                "\u203A Touch \u203A AssistiveTouch."};
    return lines;
}

std::vector<DemoStates::TestLine> lockedLines() {
    return {{seeTheScreen, Mark::failed, "The iPhone is locked. Unlock it, then test again. Your AI can't unlock it for you."}};
}

} // namespace

std::vector<Shot> all(const DemoPhonePicture& picture) {
    const SharedImage image = picture.image;
    const std::string label = picture.screenLabel;
    return {
        {"00-overview-first-run", 0, firstRun},
        {"00-overview-halfway", 0, changed(firstRun, [](AppState& s) {
             s.bluetoothPerm = Perm::granted;
             s.cameraPerm = Perm::granted;
             s.bluetoothState = "advertising as Velotrine";
             s.phones = {AppState::Phone{"00008150-0000", "iPhone 17 Pro", false, 1206, 2622, 0.2}};
             s.usbPlugged = {"iPhone"};
         })},
        {"00-overview-ready", 0, ready},
        {"00-overview-locked", 0, changed(ready, [](AppState& s) { s.screenState = PhoneScreen::locked; })},
        {"00-overview-unplugged", 0, changed(ready, unplugged)},
        {"00-overview-bluetooth-dropped", 0, changed(ready, [](AppState& s) {
             bluetoothGone(s);
             s.bluetoothState = "advertising as Velotrine";
         })},
        {"00-overview-paused", 0, changed(ready, [](AppState& s) { s.paused = true; })},
        {"01-bluetooth", 1, firstRun},
        {"01-bluetooth-off", 1, changed(ready, [](AppState& s) { s.bluetoothState = "bluetooth off"; })},
        {"02-screen-cable", 2, ready},
        {"02-screen-untrusted", 2, changed(ready, [](AppState& s) {
             s.phones = {};
             s.usbPlugged = {"iPhone"};
         })},
        {"02-screen-nothing-plugged", 2, changed(ready, unplugged)},
        {"02-screen-airplay", 2, changed(ready, [](AppState& s) {
             s.linkChoice = AppState::Link::airplay;
             s.phones = {};
             s.screenPerm = Perm::notAsked;
             s.airplayWindow = std::nullopt;
             s.airplayReceiverOn = false;
         })},
        {"03-pair", 3, ready},
        {"03-pair-waiting", 3, changed(ready, bluetoothGone)},
        {"04-assistivetouch", 4, changed(ready, [](AppState& s) { s.assistiveTouchOn = false; })},
        {"04-assistivetouch-seen", 4, changed(ready, [](AppState& s) { s.pointerCheck = AppState::PointerCheckState::seen; })},
        {"05-connect-ai", 5, changed(ready, [](AppState& s) {
             s.claudeDesktopLink = AIConnect::Link::current();
             s.claudeCodeLink = AIConnect::Link::other("/Users/you/Downloads/Velotrine.app/Contents/MacOS/velotrine");
             s.codexLink = AIConnect::Link::missing();
             s.helper = HelperCheck::State::Kind::needsApproval;
         })},
        {"05-connect-ai-blocked", 5, changed(ready, [](AppState& s) { s.helper = HelperCheck::State::Kind::blocked; })},
        {"06-try-it", 6, changed(ready, testFailing)},
        {"06-try-it-passed", 6, changed(ready, [image, label](AppState& s) {
             s.demoTest = DemoStates::testRun(passedLines(label), true,
                                              "Everything works. Ask your AI something like \u201COpen Settings on my "
                                              "iPhone and tell me which iOS version it has.\u201D",
                                              image);
         })},
        {"06-try-it-no-pointer", 6, changed(ready, [image, label](AppState& s) {
             testFailing(s);
             s.demoTest = DemoStates::testRun(noPointerLines(label), false,
                                              "Typing works, but taps won't until AssistiveTouch is on.", image);
         })},
        {"06-try-it-locked", 6, changed(ready, [image](AppState& s) {
             testFailing(s);
             s.demoTest = DemoStates::testRun(lockedLines(), false, "Nothing was done on the iPhone.", image);
         })},
    };
}

} // namespace velotrine::Shots
