// A Bluetooth side with no hosts, for benchmarks of the screens and the routes.
#pragma once

#include "engine/BluetoothHosts.h"

namespace velotrine::bench {

class QuietHosts final : public BluetoothHosts {
public:
    void start() override {}
    std::vector<UUID> connectedHosts() override { return hosts; }
    std::string localName() override { return "Pocket Run"; }
    std::string state() override { return "advertising as Pocket Run"; }
    void setOnHostsChanged(std::function<void()>) override {}
    std::shared_ptr<PhoneInput> makeInput(const UUID&) override { return nullptr; }

    std::vector<UUID> hosts;
};

} // namespace velotrine::bench
