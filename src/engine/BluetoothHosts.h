// What the phone registry and the route table use of the Bluetooth peripheral: its hosts, name, state and drivers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PhoneInput.h"
#include "util/UUID.h"

namespace velotrine {

class BluetoothHosts {
public:
    // The process's peripheral; created on first use, never destroyed.
    static BluetoothHosts& shared();

    virtual ~BluetoothHosts() = default;
    // The hosts subscribed to input reports now, in the peripheral's order. Never call it from
    // the change callback: that runs on the peripheral's queue, which this waits for.
    virtual std::vector<UUID> connectedHosts() = 0;
    // The advertised name, for the pairing hints of error texts.
    virtual std::string localName() = 0;
    // The Bluetooth status text of "/status".
    virtual std::string state() = 0;
    // Replaces the callback run after the set of hosts may have changed.
    virtual void setOnHostsChanged(std::function<void()> callback) = 0;
    // A new input driver for the host (the registry keeps one per host).
    virtual std::shared_ptr<PhoneInput> makeInput(const UUID& host) = 0;
};

} // namespace velotrine
