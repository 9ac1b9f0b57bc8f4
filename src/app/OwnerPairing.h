// Tells the Bluetooth pairing window whether the owner is pairing: while the setup window shows
// the pairing step.
#pragma once

#include "app/AppState.h"
#include "platform/bluetooth/PairingWindow.h"

namespace velotrine {

class OwnerPairing {
public:
    // Follows `state` on the main thread from now until it is destroyed; both outlive it.
    OwnerPairing(AppState& state, PairingWindow& window);
    ~OwnerPairing();
    OwnerPairing(const OwnerPairing&) = delete;
    OwnerPairing& operator=(const OwnerPairing&) = delete;

private:
    void follow();

    AppState& state_;
    PairingWindow& window_;
    ChangeSignal::Connection connection_;
};

} // namespace velotrine
