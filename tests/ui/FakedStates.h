// States of the app that the menu and the setup window are checked against, made over the fakes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppFakes.h"
#include "engine/AppInfo.h"

namespace velotrine::testing {

// The engine answers, this process serves it, and Bluetooth is allowed.
inline void engineRunning(AppState& state) {
    state.engineUp = true;
    state.bluetoothPerm = AppState::Perm::granted;
    state.bluetoothState = "advertising as Velotrine";
}

// A set-up phone connected over Bluetooth whose USB screen shows.
inline void phoneReady(AppState& state) {
    engineRunning(state);
    state.bluetoothState = "1 connected, advertising as Velotrine";
    state.phones = {AppState::Phone{"SIM-IPHONE-1", "iPhone", true, 1179, 2556, 0.1}};
    state.setupDone = true;
}

struct FakedState {
    const char* name;
    std::function<void(FakeApp&)> make;
};

inline const std::vector<FakedState>& fakedStates() {
    static const std::vector<FakedState> states{
        {"never set up", [](FakeApp& app) { engineRunning(app.state()); }},
        {"ready", [](FakeApp& app) { phoneReady(app.state()); }},
        {"cable unplugged", [](FakeApp& app) {
             phoneReady(app.state());
             app.state().phones = {};
         }},
        {"screen off", [](FakeApp& app) {
             phoneReady(app.state());
             app.state().screenState = PhoneScreen::off;
         }},
        {"paused", [](FakeApp& app) {
             phoneReady(app.state());
             app.state().paused = true;
         }},
        {"another engine", [](FakeApp& app) {
             engineRunning(app.state());
             app.state().engineOwner = "Velotrine Mirror & Co";
         }},
        {"engine failed", [](FakeApp& app) {
             app.engine.failed = "can't listen on 127.0.0.1:7390: address in use";
             app.state().engineUp = false;
         }},
        {"switches on", [](FakeApp& app) {
             phoneReady(app.state());
             app.loginItem.on = true;
             app.state().setLaunchAtLogin(true);
         }},
    };
    return states;
}

// The rows a menu shows for each faked state, one line each as a tray host sees them: "---" for a
// separator, "[x] " or "[ ] " before a switch, " (off)" after a row that can't be chosen (the
// texts), and the key last, as " <Ctrl+Q>".
inline std::map<std::string, std::vector<std::string>> expectedMenus() {
    const std::string version = "Velotrine " + AppInfo::version() + " (off)";
    auto lower = [&](const std::string& setup, bool test, bool local, bool paused, bool ask, bool login) {
        auto off = [](bool enabled) { return enabled ? std::string() : std::string(" (off)"); };
        auto mark = [](bool on) { return std::string(on ? "[x] " : "[ ] "); };
        return std::vector<std::string>{"---",
                                        setup + " <Ctrl+,>",
                                        "Test the iPhone\u2026" + off(test),
                                        "Reconnect" + off(local),
                                        mark(paused) + "Pause control" + off(local),
                                        mark(ask) + "Ask me before payments" + off(local),
                                        mark(login) + "Open at login",
                                        "---",
                                        version,
                                        "Quit Velotrine <Ctrl+Q>"};
    };
    auto join = [](std::vector<std::string> top, const std::vector<std::string>& bottom) {
        top.insert(top.end(), bottom.begin(), bottom.end());
        return top;
    };
    const std::string open = "Open Velotrine\u2026";
    const std::string carryOn = "Continue Setup\u2026";
    return {
        {"never set up", join({"Setup isn't finished (off)"}, lower(carryOn, false, true, false, true, false))},
        {"ready", join({"iPhone ready (off)", "Screen: USB cable (off)"}, lower(open, true, true, false, true, false))},
        {"cable unplugged",
         join({"The iPhone's cable is unplugged (off)", "Plug the iPhone into this Mac to let your AI see it. (off)", "Show me\u2026"},
              lower(open, false, true, false, true, false))},
        {"screen off",
         join({"The iPhone's screen is off (off)", "Wake it and unlock it. Auto-Lock \u203A Never keeps it awake while your AI works. (off)"},
              lower(open, true, true, false, true, false))},
        {"paused",
         join({"Paused: your AI can look but not tap (off)", "Screen: USB cable (off)"}, lower(open, false, true, true, true, false))},
        {"another engine",
         join({"Setup isn't finished (off)", "\u201CVelotrine Mirror & Co\u201D runs the iPhone connection (off)"},
              lower(carryOn, false, false, false, true, false))},
        {"engine failed",
         join({"Velotrine couldn't start its phone connection (off)",
               "can't listen on 127.0.0.1:7390: address in use. Quit Velotrine and open it again. (off)"},
              lower(carryOn, false, true, false, true, false))},
        {"switches on", join({"iPhone ready (off)", "Screen: USB cable (off)"}, lower(open, true, true, false, true, true))},
    };
}

} // namespace velotrine::testing
