// The peripheral manager of the simulated radio.
#pragma once

#include <memory>

#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {

class SimulatedPeripheralManager final : public PeripheralManager {
public:
    SimulatedPeripheralManager(SimulatedBluetooth& radio, PeripheralManagerDelegate& delegate, SerialQueue& queue);
    ~SimulatedPeripheralManager() override;

    PeripheralManagerState state() const override;
    BluetoothAuthorization authorization() const override;
    void detachDelegate() override;
    void removeAllServices() override;
    void addService(std::shared_ptr<GattService> service) override;
    void startAdvertising(const AdvertisingData& data) override;
    void stopAdvertising() override;
    bool isAdvertising() const override;
    bool updateValue(const AttributeValue& value, const std::shared_ptr<GattCharacteristic>& characteristic, const std::vector<Central>& centrals) override;
    void respond(const ATTRequest& request, ATTResult result) override;

private:
    SimulatedBluetooth& radio_;
    std::shared_ptr<SimulatedBluetooth::Link> link_;
};

} // namespace velotrine
