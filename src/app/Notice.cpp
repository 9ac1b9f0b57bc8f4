// The one current problem, the health it gives the menu-bar icon, and the menu's headline. Before
// the phone was ever set up only the engine's own notices show: the checklist guides the owner then.
#include "app/Notice.h"

#include "app/AppServices.h"
#include "app/AppState.h"
#include "app/EngineHost.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

std::optional<Notice> engineNotice(const AppState& state) {
    if (state.demo()) return std::nullopt;
    if (auto failure = state.services().engine->failure())
        return Notice{"Velotrine couldn't start its phone connection", *failure + ". Quit Velotrine and open it again."};
    if (!state.engineUp()) return Notice{"Starting\u2026", "Velotrine's phone connection is starting."};
    return std::nullopt;
}

std::optional<Notice> phoneNotice(const AppState& state) {
    using Source = AppState::Source;
    using Link = AppState::Link;
    if (state.bluetoothPerm() == AppState::Perm::denied && !state.usingOtherEngine())
        return Notice{"Bluetooth is switched off for Velotrine",
                      "Turn it back on in System Settings \u203A Privacy & Security \u203A Bluetooth.", Fix::bluetoothPrivacy,
                      "Open Settings"};
    if (Utf8::lowercased(state.bluetoothState()).find("off") != std::string::npos)
        return Notice{"Bluetooth is off on this Mac", "Turn it on in Control Center. The iPhone reconnects by itself.",
                      Fix::bluetoothSettings, "Open Bluetooth Settings"};
    const bool noScreen = state.screenSource() == Source::none;
    if (state.linkChoice() == Link::cable && !state.usbPhone() && noScreen) {
        if (state.usbPlugged().empty())
            return Notice{"The iPhone's cable is unplugged", "Plug the iPhone into this Mac to let your AI see it.",
                          Fix::step(2), "Show me"};
        return Notice{"The iPhone isn't sharing its screen", "It's plugged in. Unlock it, and tap Trust if it asks.",
                      Fix::step(2), "Show me"};
    }
    if (state.linkChoice() == Link::airplay && noScreen)
        return Notice{"Screen Mirroring isn't on",
                      "On the iPhone: Control Center \u203A Screen Mirroring \u203A " + state.macName() + ".", Fix::step(2),
                      "Show me"};
    if (state.screenState() == PhoneScreen::off)
        return Notice{"The iPhone's screen is off", "Wake it and unlock it. Auto-Lock \u203A Never keeps it awake while your AI works."};
    if (state.screenState() == PhoneScreen::locked)
        return Notice{"Your iPhone is locked", "Unlock it so your AI can use it. Your AI can't unlock it for you."};
    if (!state.phoneConnected() && state.anyBluetoothHost() && state.linkChoice() == Link::cable)
        return Notice{"Matching the iPhone to its screen", "Keep it unlocked with AssistiveTouch on.", Fix::reconnect, "Match again"};
    if (!state.phoneConnected())
        return Notice{"The iPhone isn't connected over Bluetooth",
                      "Unlock it. If it doesn't reconnect, open Settings \u203A Bluetooth on the iPhone and tap " +
                          state.advertisedName() + " (it may be listed as \u201C" + state.macName() + "\u201D).",
                      Fix::reconnect, "Reconnect"};
    return std::nullopt;
}

} // namespace

std::optional<Notice> AppState::notice() const {
    if (auto notice = engineNotice(*this)) return notice;
    if (!phoneWasSetUp()) return std::nullopt;
    return phoneNotice(*this);
}

AppState::Health AppState::health() const {
    if (paused()) return Health::paused;
    if (notice()) return Health::attention;
    if (phoneWasSetUp()) return Health::ready;
    return Health::setup;
}

std::string AppState::headline() const {
    if (auto current = notice()) return current->title;
    if (!phoneWasSetUp()) return "Setup isn't finished";
    if (paused()) return "Paused: your AI can look but not tap";
    return "iPhone ready";
}

} // namespace velotrine
