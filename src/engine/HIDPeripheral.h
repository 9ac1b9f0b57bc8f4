// The Bluetooth LE HID-over-GATT device the phone pairs with: keyboard, absolute pointer, relative mouse, consumer control.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/ReportID.h"
#include "platform/bluetooth/PeripheralManager.h"
#include "util/SerialQueue.h"
#include "util/UUID.h"

namespace velotrine {

class HIDPeripheral final : private PeripheralManagerDelegate {
public:
    // The process's peripheral on the platform's Bluetooth, created on first use; starts nothing.
    static HIDPeripheral& shared();
    // The Info.plist "PocketRunBluetoothName" when it is a text, else "Pocket Run".
    static std::string configuredLocalName();

    HIDPeripheral(std::string localName, PeripheralManagerFactory makeManager);
    ~HIDPeripheral() override;
    HIDPeripheral(const HIDPeripheral&) = delete;
    HIDPeripheral& operator=(const HIDPeripheral&) = delete;

    // The advertised name and the Manufacturer Name value.
    const std::string& localName() const { return localName_; }

    // Creates the peripheral manager; everything else follows from its state callback.
    void start();
    // Tears the manager down and starts afresh, forgetting every host; nothing before `start()`.
    void restart();

    // The hosts subscribed to at least one input report, as the Bluetooth queue published them
    // after their last change: a whole copy, read without a trip to that queue. Never read on that
    // queue (where `onHostsChanged` runs).
    std::vector<UUID> connectedHosts() const;
    // Queues one input report for one host and returns at once; reports leave in the order sent.
    // A report for an unknown host, or before the services exist, is dropped without a word.
    void send(ReportID id, std::vector<std::uint8_t> report, const UUID& host);

    // The Bluetooth status text; safe to read from any thread.
    std::string state() const;
    // Called on the Bluetooth queue after the set of hosts may have changed.
    void setOnHostsChanged(std::function<void()> callback);
    // Returns once the Bluetooth queue has run everything posted to it before the call.
    void flush();

private:
    struct OutboxEntry {
        std::shared_ptr<GattCharacteristic> characteristic;
        std::vector<std::uint8_t> value;
        UUID host;
    };
    using CharacteristicRef = std::shared_ptr<GattCharacteristic>;

    void peripheralManagerDidUpdateState(PeripheralManager& manager) override;
    void didAddService(PeripheralManager& manager, const GattService& service, const std::optional<PeripheralError>& error) override;
    void didStartAdvertising(PeripheralManager& manager, const std::optional<PeripheralError>& error) override;
    void didReceiveRead(PeripheralManager& manager, ATTRequest& request) override;
    void didReceiveWrite(PeripheralManager& manager, std::vector<ATTRequest>& requests) override;
    void didSubscribe(PeripheralManager& manager, const Central& central, const CharacteristicRef& characteristic) override;
    void didUnsubscribe(PeripheralManager& manager, const Central& central, const CharacteristicRef& characteristic) override;
    void isReadyToUpdateSubscribers(PeripheralManager& manager) override;

    void createManager();
    void buildServices();
    void addNextService();
    void advertise();
    void hostsChanged();
    void drain();
    void recoverStaleCache(const UUID& host);
    std::vector<UUID> hostsWithInput() const;
    void publishHosts();
    bool isInputReport(const CharacteristicRef& characteristic) const;
    std::string reportLabel(const CharacteristicRef& characteristic) const;
    bool isSubscribed(const UUID& host, const CharacteristicRef& characteristic) const;
    void setState(std::string text);

    const std::string localName_;
    const PeripheralManagerFactory makeManager_;
    SerialQueue queue_{"pocket-run.bluetooth"};

    // Everything below lives on queue_.
    std::unique_ptr<PeripheralManager> manager_;
    std::deque<std::shared_ptr<GattService>> servicesToAdd_;
    bool published_ = false;
    std::map<ReportID, CharacteristicRef> inputs_;
    CharacteristicRef keyboardOutput_;
    CharacteristicRef controlPoint_;
    CharacteristicRef protocolMode_;
    CharacteristicRef batteryLevel_;
    CharacteristicRef serviceChanged_;
    std::map<UUID, Central> centrals_;
    std::map<UUID, std::set<CharacteristicRef>> subscriptions_;
    std::set<UUID> serviceChangedSent_;
    std::deque<OutboxEntry> outbox_;
    std::function<void()> onHostsChanged_;

    // What other threads read: the state text and the hosts, published by the queue.
    mutable std::mutex stateMutex_;
    std::string state_ = "starting";
    std::vector<UUID> publishedHosts_;
};

} // namespace velotrine
