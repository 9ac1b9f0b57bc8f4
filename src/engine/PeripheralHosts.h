// The engine's Bluetooth side over the HID peripheral: its hosts, name and state, and an input driver per host.
#pragma once

#include "engine/BluetoothHosts.h"
#include "engine/HIDPeripheral.h"
#include "util/Clock.h"

namespace velotrine {

class PeripheralHosts final : public BluetoothHosts {
public:
    // Drivers pause with `sleeper`.
    PeripheralHosts(HIDPeripheral& hid, Sleeper& sleeper);
    void start() override;
    std::vector<UUID> connectedHosts() override;
    std::string localName() override;
    std::string state() override;
    void setOnHostsChanged(std::function<void()> callback) override;
    std::shared_ptr<PhoneInput> makeInput(const UUID& host) override;

private:
    HIDPeripheral& hid_;
    Sleeper& sleeper_;
};

} // namespace velotrine
