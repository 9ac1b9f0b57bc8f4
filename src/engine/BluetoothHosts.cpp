// The process's Bluetooth side: the HID peripheral's hosts, each driven by its own input driver.
#include "engine/BluetoothHosts.h"

#include "engine/HIDPeripheral.h"
#include "engine/Input.h"

namespace velotrine {
namespace {

class PeripheralHosts final : public BluetoothHosts {
public:
    explicit PeripheralHosts(HIDPeripheral& peripheral) : peripheral_(peripheral) {}
    std::vector<UUID> connectedHosts() override { return peripheral_.connectedHosts(); }
    std::string localName() override { return peripheral_.localName(); }
    std::string state() override { return peripheral_.state(); }
    void setOnHostsChanged(std::function<void()> callback) override { peripheral_.setOnHostsChanged(std::move(callback)); }
    std::shared_ptr<PhoneInput> makeInput(const UUID& host) override {
        return std::make_shared<Input>(host, peripheral_, SystemClock::shared());
    }

private:
    HIDPeripheral& peripheral_;
};

} // namespace

BluetoothHosts& BluetoothHosts::shared() {
    static auto* hosts = new PeripheralHosts(HIDPeripheral::shared());
    return *hosts;
}

} // namespace velotrine
