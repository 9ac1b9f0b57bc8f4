// The process's Bluetooth side. (Until the peripheral lands: no hosts.)
#include "engine/BluetoothHosts.h"

namespace velotrine {
namespace {

class NoHosts final : public BluetoothHosts {
public:
    std::vector<UUID> connectedHosts() override { return {}; }
    std::string localName() override { return "Pocket Run"; }
    std::string state() override { return "starting"; }
    void setOnHostsChanged(std::function<void()>) override {}
    std::shared_ptr<PhoneInput> makeInput(const UUID&) override { return nullptr; }
};

} // namespace

BluetoothHosts& BluetoothHosts::shared() {
    static auto* hosts = new NoHosts();
    return *hosts;
}

} // namespace velotrine
