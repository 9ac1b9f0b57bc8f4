// The window keeps the value itself, so telling it on every change of the state costs nothing.
#include "app/OwnerPairing.h"

namespace velotrine {

OwnerPairing::OwnerPairing(AppState& state, PairingWindow& window) : state_(state), window_(window) {
    connection_ = state_.changed.connect([this] { follow(); });
    follow();
}

OwnerPairing::~OwnerPairing() {
    state_.changed.disconnect(connection_);
    window_.setOwnerPairing(false);
}

void OwnerPairing::follow() { window_.setOwnerPairing(state_.showsPairingStep()); }

} // namespace velotrine
