// Picks the Bluetooth backend once, from the environment.
#include "platform/bluetooth/PlatformBluetooth.h"

#include <cstdlib>
#include <string_view>

#include "platform/bluetooth/BlueZPeripheralManager.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {

PeripheralManagerFactory platformPeripheralManagers() {
    const char* platform = std::getenv("VELOTRINE_PLATFORM");
    if (platform && std::string_view(platform) == "sim") return SimulatedBluetooth::shared().factory();
    return BlueZPeripheralManager::factory();
}

} // namespace velotrine
