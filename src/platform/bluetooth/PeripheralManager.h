// The Bluetooth LE peripheral role: publish a GATT database, advertise, answer centrals, notify them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/ATTRequest.h"

namespace velotrine {

class SerialQueue;

// The numbers are the ones the program logs.
enum class PeripheralManagerState : int {
    unknown = 0,
    resetting = 1,
    unsupported = 2,
    unauthorized = 3,
    poweredOff = 4,
    poweredOn = 5,
};

enum class BluetoothAuthorization : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    allowedAlways = 3,
};

struct PeripheralError {
    // Codes a caller may act on; anything else is described only by its text.
    static constexpr int alreadyAdvertising = 9;
    int code = 0;
    std::string description;
};

struct AdvertisingData {
    std::string localName;
    std::vector<BluetoothUUID> serviceUUIDs;
};

class PeripheralManager;

// Every callback runs on the queue the manager was created with.
class PeripheralManagerDelegate {
public:
    virtual ~PeripheralManagerDelegate() = default;
    virtual void peripheralManagerDidUpdateState(PeripheralManager& manager) = 0;
    virtual void didAddService(PeripheralManager& manager, const GattService& service, const std::optional<PeripheralError>& error) = 0;
    virtual void didStartAdvertising(PeripheralManager& manager, const std::optional<PeripheralError>& error) = 0;
    virtual void didReceiveRead(PeripheralManager& manager, ATTRequest& request) = 0;
    virtual void didReceiveWrite(PeripheralManager& manager, std::vector<ATTRequest>& requests) = 0;
    virtual void didSubscribe(PeripheralManager& manager, const Central& central, const std::shared_ptr<GattCharacteristic>& characteristic) = 0;
    virtual void didUnsubscribe(PeripheralManager& manager, const Central& central, const std::shared_ptr<GattCharacteristic>& characteristic) = 0;
    // There is room in the transmit queue again after `updateValue` refused a value.
    virtual void isReadyToUpdateSubscribers(PeripheralManager& manager) = 0;
};

// Called only on the delegate's queue. Creating a manager starts it: the first state callback follows.
class PeripheralManager {
public:
    virtual ~PeripheralManager() = default;

    virtual PeripheralManagerState state() const = 0;
    virtual BluetoothAuthorization authorization() const = 0;
    // Stops every callback to the delegate; the manager may still finish its own work.
    virtual void detachDelegate() = 0;

    virtual void removeAllServices() = 0;
    // One service at a time: `didAddService` reports the outcome.
    virtual void addService(std::shared_ptr<GattService> service) = 0;
    virtual void startAdvertising(const AdvertisingData& data) = 0;
    virtual void stopAdvertising() = 0;
    virtual bool isAdvertising() const = 0;

    // Sends a notification (or an indication, for a characteristic that indicates) to the listed
    // centrals; false when the transmit queue is full, and `isReadyToUpdateSubscribers` follows.
    virtual bool updateValue(const AttributeValue& value, const std::shared_ptr<GattCharacteristic>& characteristic, const std::vector<Central>& centrals) = 0;
    virtual void respond(const ATTRequest& request, ATTResult result) = 0;
};

// Makes a manager that calls `delegate` on `queue`.
using PeripheralManagerFactory = std::function<std::unique_ptr<PeripheralManager>(PeripheralManagerDelegate& delegate, SerialQueue& queue)>;

} // namespace velotrine
