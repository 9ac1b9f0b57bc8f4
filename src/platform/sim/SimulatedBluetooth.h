// A simulated Bluetooth radio for the peripheral role, with scripted phones that subscribe, read, write and receive.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/DelegateLink.h"
#include "platform/bluetooth/PeripheralManager.h"
#include "platform/sim/SimulatedBluetoothHost.h"

namespace velotrine {

class SimulatedBluetooth {
public:
    // The radio behind the process's peripheral when VELOTRINE_PLATFORM is "sim".
    static SimulatedBluetooth& shared();

    SimulatedBluetooth();
    ~SimulatedBluetooth();
    SimulatedBluetooth(const SimulatedBluetooth&) = delete;
    SimulatedBluetooth& operator=(const SimulatedBluetooth&) = delete;

    // Makes managers on this radio; the newest one is the one the phones talk to.
    PeripheralManagerFactory factory();

    // The radio's state as the manager reports it (powered on and allowed at first); a change
    // reaches the current manager's delegate.
    void setState(PeripheralManagerState state, BluetoothAuthorization authorization = BluetoothAuthorization::allowedAlways);
    // The program's Bluetooth permission on this radio.
    BluetoothAuthorization authorization() const;
    // Makes adding the service of this type fail with this description, or stops doing so.
    void failAddingService(const BluetoothUUID& type, std::optional<std::string> description);
    // Makes starting to advertise fail with this error, or stops doing so.
    void failAdvertising(std::optional<PeripheralError> error);
    // A full transmit queue refuses every value update; emptying it tells the manager it is ready again.
    void setTransmitQueueFull(bool full);

    // The phone with this identifier, made on first use; it lives as long as the radio.
    SimulatedBluetoothHost& host(const UUID& identifier);

    bool isAdvertising() const;
    std::optional<AdvertisingData> advertisingData() const;
    // Every service added since the last removal, in the order added.
    std::vector<std::shared_ptr<GattService>> services() const;
    std::size_t refusedUpdates() const;

private:
    friend class SimulatedPeripheralManager;
    friend class SimulatedBluetoothHost;

    using Link = DelegateLink;
    using Callback = DelegateLink::Callback;

    // Called by the managers, on their queues.
    void attach(const std::shared_ptr<Link>& link);
    void detach(const std::shared_ptr<Link>& link);
    PeripheralManagerState state() const;
    void removeAllServices();
    void addService(const std::shared_ptr<Link>& link, std::shared_ptr<GattService> service);
    void startAdvertising(const std::shared_ptr<Link>& link, const AdvertisingData& data);
    void stopAdvertising();
    bool updateValue(const AttributeValue& value, const std::shared_ptr<GattCharacteristic>& characteristic, const std::vector<Central>& centrals);
    void respond(const ATTRequest& request, ATTResult result);

    // Called by the phones.
    void subscribe(SimulatedBluetoothHost& host, const SimulatedAttribute& attribute, bool on);
    std::optional<SimulatedBluetoothHost::ReadResult> read(SimulatedBluetoothHost& host, const SimulatedAttribute& attribute, std::size_t offset);
    void write(SimulatedBluetoothHost& host, const std::vector<std::pair<SimulatedAttribute, AttributeValue>>& batch);
    void disconnect(SimulatedBluetoothHost& host);

    std::shared_ptr<GattCharacteristic> find(const SimulatedAttribute& attribute) const;
    void deliverToCurrent(Callback callback) const;

    mutable std::mutex mutex_;
    std::shared_ptr<Link> current_;
    PeripheralManagerState state_ = PeripheralManagerState::poweredOn;
    BluetoothAuthorization authorization_ = BluetoothAuthorization::allowedAlways;
    std::map<BluetoothUUID, std::string> addFailures_;
    std::optional<PeripheralError> advertisingFailure_;
    bool transmitQueueFull_ = false;
    bool refusedWhileFull_ = false;
    std::size_t refusedUpdates_ = 0;
    std::optional<AdvertisingData> advertising_;
    std::vector<std::shared_ptr<GattService>> services_;
    std::map<UUID, std::unique_ptr<SimulatedBluetoothHost>> hosts_;
    std::uint64_t nextToken_ = 1;
    std::map<std::uint64_t, std::promise<std::optional<SimulatedBluetoothHost::ReadResult>>> pendingReads_;
    std::map<std::uint64_t, std::pair<SimulatedBluetoothHost*, SimulatedBluetoothHost::WriteAnswer>> pendingWrites_;
};

} // namespace velotrine
