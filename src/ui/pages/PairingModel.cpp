#include "ui/pages/PairingModel.h"

namespace velotrine {

namespace {

CheckLine connectionOf(const AppState& state) {
    if (state.anyBluetoothHost()) return {CheckState::done, "Connected"};
    if (state.bluetoothReady())
        return {CheckState::waiting, "Waiting for your iPhone\u2026",
                "Not listed under Other Devices? Keep the iPhone's Bluetooth page open for a few seconds."};
    return {CheckState::waiting, "Waiting for your iPhone\u2026", "Do step 1 first."};
}

CheckLine matchingOf(const AppState& state) {
    if (state.phoneConnected()) return {CheckState::done, "Matched to the screen"};
    CheckLine line{CheckState::waiting, "Matching Bluetooth to the screen"};
    if (state.anyBluetoothHost())
        line.detail = "Keep the iPhone unlocked with AssistiveTouch on (next step). Velotrine moves the pointer a little to recognise it.";
    return line;
}

} // namespace

PairingModel PairingModel::of(const AppState& state) {
    const bool cable = state.linkChoice() == AppState::Link::cable;
    PairingModel model;
    model.advertisedName = state.advertisedName();
    model.macName = state.macName();
    model.connection = connectionOf(state);
    if (cable) model.matching = matchingOf(state);
    model.matchAgain = cable && !state.phoneConnected() && state.anyBluetoothHost();
    return model;
}

} // namespace velotrine
