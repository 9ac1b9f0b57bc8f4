#include "ui/pages/ScreenModel.h"

namespace velotrine {

namespace {

using Perm = AppState::Perm;

CheckLine screenAccess(const AppState& state) {
    const bool other = state.usingOtherEngine();
    const Perm camera = state.cameraPerm();
    CheckLine line{CheckState::waiting, "Screen access allowed"};
    if (camera == Perm::granted || other) line.state = CheckState::done;
    else if (camera == Perm::denied) {
        line.state = CheckState::problem;
        line.detail = "Switch on Velotrine in System Settings \u203A Privacy & Security \u203A Camera.";
    }
    return line;
}

CheckLine phone(const AppState& state) {
    if (const auto usb = state.usbPhone()) {
        const std::string title = usb->name + " found";
        switch (state.screenState()) {
        case PhoneScreen::off: return {CheckState::problem, title, "Its screen is off. Wake it and unlock it."};
        case PhoneScreen::locked: return {CheckState::problem, title, "It's locked. Unlock it."};
        default: return {CheckState::done, title};
        }
    }
    if (!state.usbPlugged().empty())
        return {CheckState::problem, "iPhone plugged in",
                "The iPhone is plugged in, but it hasn't shared its screen yet. Unlock it and tap Trust. If this Mac asks whether to "
                "allow the accessory to connect, click Allow."};
    return {CheckState::waiting, "Looking for your iPhone\u2026",
            "Nothing on the cable yet. If the iPhone is plugged in and unlocked, try another cable: some only charge."};
}

std::optional<FixAction> cameraFix(const AppState& state) {
    if (state.usingOtherEngine()) return std::nullopt;
    if (state.cameraPerm() == Perm::denied) return FixAction{Fix::cameraPrivacy, "Open Camera privacy settings"};
    if (state.cameraPerm() != Perm::granted) return FixAction{Fix::allowCamera, "Allow screen access"};
    return std::nullopt;
}

CheckLine receiver(const AppState& state) {
    const auto on = state.airplayReceiverOn();
    CheckLine line{!on ? CheckState::waiting : *on ? CheckState::done : CheckState::problem, "AirPlay Receiver is on"};
    if (on == false) line.detail = "It's off. Click AirPlay Settings and switch it on.";
    return line;
}

CheckLine recording(const AppState& state) {
    if (state.screenPerm() == Perm::granted) return {CheckState::done, "Screen Recording allowed"};
    return {CheckState::waiting, "Screen Recording allowed",
            "After you switch it on, macOS asks to quit and reopen Velotrine. Click Quit & Reopen."};
}

CheckLine mirroring(const AppState& state) {
    if (state.airplayWindow()) return {CheckState::done, "Your iPhone's screen is showing"};
    return {CheckState::waiting, "Waiting for Screen Mirroring\u2026",
            "This Mac not in the list? Check both are on the same Wi\u2011Fi. If the iPhone uses a different Apple Account, set Allow "
            "AirPlay for to \u201CAnyone on the same network\u201D in AirDrop & Handoff."};
}

} // namespace

ScreenModel ScreenModel::of(const AppState& state) {
    return {state.linkChoice(),
            state.macName(),
            {screenAccess(state), phone(state), cameraFix(state)},
            {receiver(state), recording(state), mirroring(state), state.airplayReceiverOn() != true,
             state.screenPerm() != Perm::granted}};
}

} // namespace velotrine
