#include "ui/pages/BluetoothModel.h"

#include "util/Utf8.h"

namespace velotrine {

namespace {

using Perm = AppState::Perm;

CheckLine permissionOf(const AppState& state) {
    if (state.usingOtherEngine() || state.bluetoothPerm() == Perm::granted) return {CheckState::done, "Bluetooth allowed"};
    if (state.bluetoothPerm() == Perm::denied)
        return {CheckState::problem, "Allow Velotrine to use Bluetooth",
                "It was switched off. In System Settings \u203A Privacy & Security \u203A Bluetooth, switch on Velotrine, then come back."};
    return {CheckState::waiting, "Allow Velotrine to use Bluetooth"};
}

CheckLine powerOf(const AppState& state) {
    const bool ready = state.bluetoothReady();
    const bool off = Utf8::lowercased(state.bluetoothState()).find("off") != std::string::npos;
    CheckLine line{ready ? CheckState::done : off ? CheckState::problem : CheckState::waiting,
                   ready ? "Bluetooth is on and ready" : "Bluetooth is on"};
    if (off) line.detail = "Bluetooth is off on this Mac. Turn it on in Control Center or System Settings.";
    return line;
}

std::optional<FixAction> fixOf(const AppState& state) {
    const ChecklistItem item = state.item(1);
    if (item.state == CheckState::done || !item.fix || !item.fixLabel) return std::nullopt;
    return FixAction{*item.fix, *item.fixLabel};
}

} // namespace

BluetoothModel BluetoothModel::of(const AppState& state) {
    return {state.usingOtherEngine(), permissionOf(state), powerOf(state), fixOf(state),
            state.bluetoothRequested() && state.bluetoothPerm() == Perm::notAsked};
}

} // namespace velotrine
