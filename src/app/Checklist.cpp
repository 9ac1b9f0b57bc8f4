// The setup checklist: when each step is done, and what its item says and offers. The rules of a
// step are tried in order; the first that applies wins.
#include <cstdlib>
#include <vector>

#include "app/AppServices.h"
#include "app/AppState.h"
#include "engine/AppInfo.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

using Perm = AppState::Perm;

ChecklistItem make(int step, CheckState state, std::string detail, std::optional<Fix> fix = std::nullopt,
                   std::optional<std::string> label = std::nullopt) {
    return {step, AppState::stepTitles()[static_cast<std::size_t>(step - 1)], state, std::move(detail), fix, std::move(label)};
}

bool mentions(const std::string& bluetoothState, const char* word) {
    return Utf8::lowercased(bluetoothState).find(word) != std::string::npos;
}

ChecklistItem bluetoothItem(const AppState& state) {
    if (state.usingOtherEngine())
        return make(1, CheckState::done, state.otherEngineName() + " handles Bluetooth on this Mac.");
    if (state.bluetoothPerm() == Perm::denied)
        return make(1, CheckState::problem, "Bluetooth is switched off for Velotrine in System Settings.",
                    Fix::bluetoothPrivacy, "Open Settings");
    if (mentions(state.bluetoothState(), "off"))
        return make(1, CheckState::problem, "Bluetooth is off on this Mac.", Fix::bluetoothSettings, "Open Bluetooth Settings");
    if (state.bluetoothReady())
        return make(1, CheckState::done, "On. Your iPhone sees this Mac as \u201C" + state.advertisedName() + "\u201D.");
    if (state.bluetoothPerm() == Perm::granted &&
        (mentions(state.bluetoothState(), "unavailable") || mentions(state.bluetoothState(), "failed")))
        return make(1, CheckState::problem,
                    "This Mac's Bluetooth isn't available right now. Turn Bluetooth off and on in Control Center.",
                    Fix::reconnect, "Try again");
    if (state.bluetoothPerm() == Perm::granted) return make(1, CheckState::waiting, "Starting Bluetooth\u2026");
    return make(1, CheckState::waiting, "Velotrine needs Bluetooth to act as the iPhone's keyboard and mouse.",
                Fix::allowBluetooth, "Allow Bluetooth");
}

ChecklistItem cableItem(const AppState& state) {
    if (auto phone = state.usbPhone()) return make(2, CheckState::done, phone->name + ", over the cable.");
    const bool other = state.usingOtherEngine();
    if (!other && state.cameraPerm() == Perm::denied)
        return make(2, CheckState::problem, "Screen access is switched off for Velotrine. macOS lists it under Camera.",
                    Fix::cameraPrivacy, "Open Settings");
    if (!other && state.cameraPerm() != Perm::granted)
        return make(2, CheckState::waiting, "Velotrine needs screen access to see the iPhone. macOS calls it Camera.",
                    Fix::allowCamera, "Allow screen access");
    if (!state.usbPlugged().empty())
        return make(2, CheckState::problem,
                    "Your iPhone is plugged in but isn't sharing its screen yet. Unlock it and tap Trust on the iPhone.",
                    Fix::step(2), "Show me");
    return make(2, CheckState::waiting, "Plug the iPhone into this Mac with a cable that carries data.", Fix::step(2), "Show me");
}

ChecklistItem airplayItem(const AppState& state) {
    if (state.airplayReady()) return make(2, CheckState::done, "Showing over AirPlay.");
    if (state.airplayReceiverOn() == false)
        return make(2, CheckState::problem, "AirPlay Receiver is off on this Mac.", Fix::airplaySettings, "Open AirPlay Settings");
    if (state.screenPerm() != Perm::granted)
        return make(2, CheckState::waiting, "Velotrine needs Screen Recording to read the mirroring window.",
                    Fix::allowScreenRecording, "Allow Screen Recording");
    return make(2, CheckState::waiting, "On the iPhone: Control Center \u203A Screen Mirroring \u203A " + state.macName() + ".",
                Fix::step(2), "Show me");
}

ChecklistItem pairingItem(const AppState& state) {
    if (state.phoneConnected()) return make(3, CheckState::done, "Connected over Bluetooth.");
    if (state.bluetoothReady() && state.anyBluetoothHost() && state.linkChoice() == AppState::Link::cable)
        return make(3, CheckState::waiting, "Connected. Velotrine is matching it to the screen: keep the iPhone unlocked.",
                    Fix::reconnect, "Match again");
    if (state.bluetoothReady())
        return make(3, CheckState::waiting, "On the iPhone: Settings \u203A Bluetooth \u203A " + state.advertisedName() + ".",
                    Fix::step(3), "Show me");
    return make(3, CheckState::waiting, "Do step 1 first.");
}

ChecklistItem assistiveTouchItem(const AppState& state) {
    if (state.assistiveTouchOn()) return make(4, CheckState::done, "On.");
    if (state.phoneConnected() && state.screenSource() != AppState::Source::none)
        return make(4, CheckState::waiting,
                    "On the iPhone: Settings \u203A Accessibility \u203A Touch \u203A AssistiveTouch. Velotrine can check it for you.",
                    Fix::checkPointer, "Check for me");
    return make(4, CheckState::waiting, "On the iPhone: Settings \u203A Accessibility \u203A Touch \u203A AssistiveTouch.",
                Fix::step(4), "Show me");
}

// The AI apps whose entry is this copy's, and those whose entry points elsewhere, in a fixed order.
struct AppLists {
    std::vector<std::string> added;
    std::vector<std::string> stale;
};

AppLists aiApps(const AppState& state) {
    AppLists lists;
    const std::pair<const char*, const AIConnect::Link*> apps[] = {
        {"Claude Desktop", &state.claudeDesktopLink()}, {"Claude Code", &state.claudeCodeLink()}, {"Codex", &state.codexLink()}};
    for (const auto& [name, link] : apps) {
        if (link->kind() == AIConnect::Link::Kind::current) lists.added.push_back(name);
        if (link->kind() == AIConnect::Link::Kind::other) lists.stale.push_back(name);
    }
    return lists;
}

bool installed(const AppState& state) { return state.demo() || state.services().isInApplications(); }

ChecklistItem aiItem(const AppState& state) {
    using Helper = HelperCheck::State::Kind;
    const Helper helper = state.helper().kind();
    if (helper == Helper::missing)
        return make(5, CheckState::problem, "Part of Velotrine is missing. Download it again from " + AppInfo::downloadPage() + ".");
    if (!installed(state))
        return make(5, CheckState::problem, "Move Velotrine to the Applications folder first, so your AI app can find it later.",
                    Fix::moveToApplications, "Move to Applications");
    const AppLists apps = aiApps(state);
    if (apps.added.empty() && apps.stale.empty())
        return make(5, CheckState::waiting, "Add Velotrine to Claude Desktop, Claude Code or Codex.", Fix::step(5), "Show me");
    if (apps.added.empty())
        return make(5, CheckState::problem, AppState::list(apps.stale) + " still points to an older copy of Velotrine.",
                    Fix::step(5), "Update");
    if (helper == Helper::needsApproval || helper == Helper::blocked)
        return make(5, CheckState::waiting,
                    "Added to " + AppState::list(apps.added) + ". macOS still has to approve one part of Velotrine.",
                    Fix::step(5), "Show me");
    return make(5, CheckState::done, "Added to " + AppState::list(apps.added) + ".");
}

ChecklistItem testItem(const AppState& state) {
    if (state.testPassed()) return make(6, CheckState::done, "Passed. Taps, typing and the screen all work.");
    if (state.bluetoothReady() && state.screenReady() && state.phoneConnected())
        return make(6, CheckState::waiting, "Run a quick, harmless test on the iPhone.", Fix::test, "Test it");
    return make(6, CheckState::waiting, "Run a quick test once the iPhone is connected.");
}

} // namespace

const std::vector<std::string>& AppState::stepTitles() {
    static const std::vector<std::string> titles{"Allow Bluetooth",        "Show the screen", "Pair your iPhone",
                                                 "Turn on AssistiveTouch", "Connect your AI", "Try it"};
    return titles;
}

std::string AppState::list(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    std::string joined = names.front();
    for (std::size_t i = 1; i + 1 < names.size(); ++i) joined += ", " + names[i];
    if (names.size() > 1) joined += " and " + names.back();
    return joined;
}

bool AppState::stepDone(int step) const {
    switch (step) {
    case 1: return bluetoothReady();
    case 2: return screenReady();
    case 3: return phoneConnected();
    case 4: return assistiveTouchOn();
    case 5: return aiConnected() && helper() == HelperCheck::State::Kind::ready && installed(*this);
    case 6: return testPassed();
    default: return false;
    }
}

std::optional<int> AppState::nextStep() const {
    for (int step = 1; step <= 6; ++step)
        if (!stepDone(step)) return step;
    return std::nullopt;
}

bool AppState::setupComplete() const { return !nextStep(); }

bool AppState::phoneWasSetUp() const {
    return setupDone() || (bluetoothReady() && screenReady() && phoneConnected()) || lastHealthyKnown();
}

ChecklistItem AppState::item(int step) const {
    switch (step) {
    case 1: return bluetoothItem(*this);
    case 2: return linkChoice() == Link::cable ? cableItem(*this) : airplayItem(*this);
    case 3: return pairingItem(*this);
    case 4: return assistiveTouchItem(*this);
    case 5: return aiItem(*this);
    case 6: return testItem(*this);
    }
    std::abort(); // no caller asks for another step
}

std::vector<ChecklistItem> AppState::checklist() const {
    std::vector<ChecklistItem> items;
    for (int step = 1; step <= 6; ++step) items.push_back(item(step));
    return items;
}

} // namespace velotrine
