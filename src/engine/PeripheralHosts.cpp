// The Bluetooth side of the engine: the HID peripheral's hosts, each driven by its own input driver.
#include "engine/PeripheralHosts.h"

#include "engine/Input.h"

namespace velotrine {

PeripheralHosts::PeripheralHosts(HIDPeripheral& hid, Sleeper& sleeper) : hid_(hid), sleeper_(sleeper) {}
void PeripheralHosts::start() { hid_.start(); }
std::vector<UUID> PeripheralHosts::connectedHosts() { return hid_.connectedHosts(); }
std::string PeripheralHosts::localName() { return hid_.localName(); }
std::string PeripheralHosts::state() { return hid_.state(); }
void PeripheralHosts::setOnHostsChanged(std::function<void()> callback) { hid_.setOnHostsChanged(std::move(callback)); }
std::shared_ptr<PhoneInput> PeripheralHosts::makeInput(const UUID& host) {
    return std::make_shared<Input>(host, hid_, sleeper_);
}

BluetoothHosts& BluetoothHosts::shared() {
    static auto* hosts = new PeripheralHosts(HIDPeripheral::shared(), SystemClock::shared());
    return *hosts;
}

} // namespace velotrine
