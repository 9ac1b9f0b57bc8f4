// The peripheral managers the program runs on: bluetoothd, or the simulated radio when VELOTRINE_PLATFORM is "sim".
#pragma once

#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

PeripheralManagerFactory platformPeripheralManagers();
// This program's Bluetooth permission as the platform reports it now; never asks.
BluetoothAuthorization platformBluetoothAuthorization();

} // namespace velotrine
