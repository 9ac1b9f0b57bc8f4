// The peripheral managers the program runs on: bluetoothd, or the simulated radio when VELOTRINE_PLATFORM is "sim".
#pragma once

#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

PeripheralManagerFactory platformPeripheralManagers();

} // namespace velotrine
