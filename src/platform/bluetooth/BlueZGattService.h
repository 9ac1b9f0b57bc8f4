// One GATT service exported to bluetoothd as an application of its own: an ObjectManager over the service's tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/bluetooth/GattService.h"

namespace velotrine {

class BlueZGattService {
public:
    using Options = std::map<std::string, sdbus::Variant>;

    // Where requests for values that are not fixed go; called on the D-Bus thread.
    class Handler {
    public:
        virtual ~Handler() = default;
        // Only bluetoothd may call into the tree: any other peer on the bus is refused.
        virtual bool isFromBluetoothd(const sdbus::Message& message) const = 0;
        virtual void readValue(const std::shared_ptr<GattCharacteristic>& characteristic, const std::string& device, std::size_t offset,
                               sdbus::Result<std::vector<std::uint8_t>>&& result) = 0;
        virtual void writeValue(const std::shared_ptr<GattCharacteristic>& characteristic, const std::string& device, std::size_t offset,
                                std::vector<std::uint8_t> value, sdbus::Result<>&& result) = 0;
        virtual void acquireNotify(const std::shared_ptr<GattCharacteristic>& characteristic, const std::string& device, std::uint16_t mtu,
                                   sdbus::Result<sdbus::UnixFd, std::uint16_t>&& result) = 0;
    };

    BlueZGattService(sdbus::IConnection& connection, std::string root, std::shared_ptr<GattService> service, Handler& handler);
    ~BlueZGattService();

    const std::string& root() const { return root_; }
    const std::shared_ptr<GattService>& service() const { return service_; }

    // BlueZ's flag words for a characteristic: the encryption permissions become encrypt-read,
    // encrypt-write and encrypt-notify, so that an unpaired phone is never sent a report.
    static std::vector<std::string> flagsOf(const GattCharacteristic& characteristic);

private:
    void exportCharacteristic(const std::shared_ptr<GattCharacteristic>& characteristic, const std::string& path, const std::string& servicePath);
    void exportDescriptor(const GattDescriptor& descriptor, const std::string& path, const std::string& characteristicPath);
    void refuseStrangers(const sdbus::IObject& object) const;

    sdbus::IConnection& connection_;
    const std::string root_;
    const std::shared_ptr<GattService> service_;
    Handler& handler_;
    std::unique_ptr<sdbus::IObject> manager_;
    std::vector<std::unique_ptr<sdbus::IObject>> objects_;
};

} // namespace velotrine
