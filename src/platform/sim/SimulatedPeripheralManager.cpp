// The simulated manager forwards to its radio; the radio calls the delegate back on the manager's queue.
#include "platform/sim/SimulatedPeripheralManager.h"

namespace velotrine {

SimulatedPeripheralManager::SimulatedPeripheralManager(SimulatedBluetooth& radio, PeripheralManagerDelegate& delegate, SerialQueue& queue)
    : radio_(radio), link_(std::make_shared<DelegateLink>(*this, delegate, queue)) {
    radio_.attach(link_);
}

SimulatedPeripheralManager::~SimulatedPeripheralManager() { radio_.detach(link_); }

PeripheralManagerState SimulatedPeripheralManager::state() const { return radio_.state(); }
BluetoothAuthorization SimulatedPeripheralManager::authorization() const { return radio_.authorization(); }
void SimulatedPeripheralManager::detachDelegate() { radio_.detach(link_); }
void SimulatedPeripheralManager::removeAllServices() { radio_.removeAllServices(); }
void SimulatedPeripheralManager::addService(std::shared_ptr<GattService> service) { radio_.addService(link_, std::move(service)); }
void SimulatedPeripheralManager::startAdvertising(const AdvertisingData& data) { radio_.startAdvertising(link_, data); }
void SimulatedPeripheralManager::stopAdvertising() { radio_.stopAdvertising(); }
bool SimulatedPeripheralManager::isAdvertising() const { return radio_.isAdvertising(); }

bool SimulatedPeripheralManager::updateValue(const AttributeValue& value, const std::shared_ptr<GattCharacteristic>& characteristic,
                                             const std::vector<Central>& centrals) {
    return radio_.updateValue(value, characteristic, centrals);
}

void SimulatedPeripheralManager::respond(const ATTRequest& request, ATTResult result) { radio_.respond(request, result); }

} // namespace velotrine
