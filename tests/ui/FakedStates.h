// States of the app that the menu and the setup window are checked against, made over the fakes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AppFakes.h"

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

} // namespace velotrine::testing
