// The peripheral managers the program runs on: bluetoothd, or the simulated radio when VELOTRINE_PLATFORM is "sim".
#pragma once

#include <optional>

#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

PeripheralManagerFactory platformPeripheralManagers();
// This program's Bluetooth permission as the platform reports it now, or nothing when it cannot
// be told; never asks.
std::optional<BluetoothAuthorization> platformBluetoothAuthorization();

} // namespace velotrine
