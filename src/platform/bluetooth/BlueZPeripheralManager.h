// The peripheral role on Linux: bluetoothd over D-Bus (GATT applications, an advertisement, a pairing agent).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/bluetooth/BlueZAdvertisement.h"
#include "platform/bluetooth/BlueZAgent.h"
#include "platform/bluetooth/BlueZGattService.h"
#include "platform/bluetooth/DelegateLink.h"
#include "platform/bluetooth/NotifySockets.h"
#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

class BlueZPeripheralManager final : public PeripheralManager, private BlueZGattService::Handler {
public:
    // Managers on the system bus (DBUS_SYSTEM_BUS_ADDRESS names another bus, as in tests), whose
    // agent lets new devices pair inside the process's pairing window once its gate says yes.
    static PeripheralManagerFactory factory();
    // The same with a window and a gate of the caller's, which outlive the managers.
    static PeripheralManagerFactory factory(PairingWindow& window, PairingGate& gate);
    // The stable identifier of a phone: a name-based UUID of its identity address ("AA:BB:...").
    static UUID centralIdentifier(const std::string& address);
    // This program's Bluetooth permission as the system reports it now: denied when the bus
    // refuses our calls to bluetoothd, allowed always when it lets them through or when no
    // bluetoothd is on the bus (the peripheral then reports Bluetooth as unavailable), and
    // nothing when it cannot be told (no system bus). Waits a second or two at most.
    static std::optional<BluetoothAuthorization> systemAuthorization();

    // A manager without a connection reports Bluetooth as unsupported. The adapter is pairable
    // exactly while `window` is open.
    BlueZPeripheralManager(std::unique_ptr<sdbus::IConnection> connection, PeripheralManagerDelegate& delegate, SerialQueue& queue,
                           PairingWindow& window, PairingGate& gate);
    ~BlueZPeripheralManager() override;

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
    using CharacteristicRef = std::shared_ptr<GattCharacteristic>;
    using ManagedObjects = std::map<sdbus::ObjectPath, std::map<std::string, std::map<std::string, sdbus::Variant>>>;
    struct Device {
        std::string address;
        std::string name;
        bool connected = false;
        bool paired = false;
        std::optional<bool> bondedFlag; // bluetoothd's "Bonded", where it has one
        // Only a bond is a phone of ours: a pairing that was not stored gives an encrypted link and nothing more.
        bool bonded() const { return bondedFlag.value_or(paired); }
    };
    // A characteristic bluetoothd is notifying through a socket, and the phones it notifies.
    struct Notifying {
        CharacteristicRef characteristic;
        std::uint64_t socket = 0;
        std::set<std::string> devices; // object paths
    };
    using PendingReply = std::variant<sdbus::Result<std::vector<std::uint8_t>>, sdbus::Result<>>;

    // BlueZGattService::Handler, on the D-Bus thread.
    bool isFromBluetoothd(const sdbus::Message& message) const override;
    void readValue(const CharacteristicRef& characteristic, const std::string& device, std::size_t offset,
                   sdbus::Result<std::vector<std::uint8_t>>&& result) override;
    void writeValue(const CharacteristicRef& characteristic, const std::string& device, std::size_t offset, std::vector<std::uint8_t> value,
                    sdbus::Result<>&& result) override;
    void acquireNotify(const CharacteristicRef& characteristic, const std::string& device, std::uint16_t mtu,
                       sdbus::Result<sdbus::UnixFd, std::uint16_t>&& result) override;

    void watchBluetoothd();
    void discover();
    void takeObjects(const ManagedObjects& objects);
    // `listing` is the first look at bluetoothd's devices, whose bonds are not new.
    void takeDevice(const std::string& path, const std::map<std::string, sdbus::Variant>& properties, bool listing);
    void deviceChanged(const std::string& path, const std::map<std::string, sdbus::Variant>& changed, bool listing = false);
    BlueZAgent::DeviceFacts deviceFacts(const std::string& path) const;
    void registerAgent();
    static void followWindow(DelegateLink& link);
    void setPairable(bool pairable);
    void setState(PeripheralManagerState state, BluetoothAuthorization authorization);
    void stopNotifying(std::uint64_t socket);
    Central centralFor(const std::string& devicePath);
    std::vector<std::string> connectedBondedDevices() const;
    void postSubscription(const std::string& devicePath, const CharacteristicRef& characteristic, bool subscribed);

    std::unique_ptr<sdbus::IConnection> connection_;
    std::shared_ptr<DelegateLink> link_;
    PairingWindow& window_;
    PairingGate& gate_;
    std::optional<PairingWindow::Watch> pairableWatch_;

    mutable std::mutex mutex_;
    PeripheralManagerState state_ = PeripheralManagerState::unknown;
    BluetoothAuthorization authorization_ = BluetoothAuthorization::allowedAlways;
    bool stateReported_ = false;
    std::string bluetoothdName_; // the unique bus name of org.bluez
    std::string adapterPath_;
    std::map<std::string, Device> devices_;
    std::set<const GattCharacteristic*> ownedByBluetoothd_;
    std::uint64_t nextToken_ = 1;
    std::map<std::uint64_t, PendingReply> pending_;
    std::map<const GattCharacteristic*, Notifying> notifying_;
    bool advertising_ = false;
    std::size_t nextApplication_ = 0;

    std::unique_ptr<sdbus::IProxy> bus_;
    std::unique_ptr<sdbus::IProxy> bluez_;
    std::shared_ptr<sdbus::IProxy> adapter_;
    std::vector<sdbus::Slot> matches_;
    std::unique_ptr<BlueZAgent> agent_;
    std::vector<std::unique_ptr<BlueZGattService>> applications_;
    std::unique_ptr<BlueZAdvertisement> advertisement_;
    std::unique_ptr<NotifySockets> sockets_;
};

} // namespace velotrine
