// Picks the Bluetooth backend: bluetoothd, or the simulated radio.
#include "platform/bluetooth/PlatformBluetooth.h"

#include "platform/bluetooth/BlueZPeripheralManager.h"
#include "platform/sim/SimulatedBluetooth.h"
#include "platform/sim/Simulation.h"

namespace velotrine {

PeripheralManagerFactory platformPeripheralManagers() {
    if (Simulation::enabled()) return SimulatedBluetooth::shared().factory();
    return BlueZPeripheralManager::factory();
}

std::optional<BluetoothAuthorization> platformBluetoothAuthorization() {
    if (Simulation::enabled()) return SimulatedBluetooth::shared().authorization();
    return BlueZPeripheralManager::systemAuthorization();
}

} // namespace velotrine
