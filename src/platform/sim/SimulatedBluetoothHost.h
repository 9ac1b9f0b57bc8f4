// One simulated phone on the simulated radio: it subscribes, reads and writes, and records what it receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/ReportID.h"
#include "platform/bluetooth/ATTRequest.h"

namespace velotrine {

class SimulatedBluetooth;

// Names a characteristic of the published database the way a phone finds it: by type, and for
// HID reports by the Report Reference descriptor (report ID, report type).
struct SimulatedAttribute {
    BluetoothUUID type;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> reportReference;

    static SimulatedAttribute of(std::uint16_t assigned) { return {BluetoothUUID(assigned), std::nullopt}; }
    static SimulatedAttribute inputReport(ReportID id) { return {BluetoothUUID(0x2A4D), std::pair{rawValue(id), std::uint8_t{1}}}; }
    static SimulatedAttribute keyboardOutput() { return {BluetoothUUID(0x2A4D), std::pair{rawValue(ReportID::keyboard), std::uint8_t{2}}}; }
};

class SimulatedBluetoothHost {
public:
    // One value that reached this phone.
    struct Received {
        BluetoothUUID characteristic;
        std::optional<ReportID> reportID; // for input reports
        std::vector<std::uint8_t> value;
        bool indication = false;
    };
    struct ReadResult {
        ATTResult result;
        std::vector<std::uint8_t> value;
    };
    // The peripheral's answer to one request of a write batch (batches are numbered from 0).
    struct WriteAnswer {
        std::size_t batch = 0;
        std::size_t request = 0;
        ATTResult result = ATTResult::success;
        friend bool operator==(const WriteAnswer&, const WriteAnswer&) = default;
    };

    SimulatedBluetoothHost(SimulatedBluetooth& radio, const UUID& identifier);

    const UUID& identifier() const { return identifier_; }

    // Each of these reaches the peripheral's delegate on its queue; they return before it has run.
    void subscribe(const SimulatedAttribute& attribute);
    void unsubscribe(const SimulatedAttribute& attribute);
    // What a phone does once paired: subscribe to the four input reports, in report ID order.
    void subscribeToInputReports();
    // The phone goes away: every subscription ends, each with its callback, and values sent to it
    // from then on stay stuck in the transmit queue (refused) until it subscribes again.
    void disconnect();
    void write(const SimulatedAttribute& attribute, std::vector<std::uint8_t> value);
    void writeBatch(const std::vector<std::pair<SimulatedAttribute, std::vector<std::uint8_t>>>& batch);

    // Waits for the answer; nothing when the characteristic does not exist or the manager went
    // away unanswered. Never call it on the peripheral's queue.
    std::optional<ReadResult> read(const SimulatedAttribute& attribute, std::size_t offset = 0);

    std::vector<Received> received() const;
    // The values of one input report, in the order received.
    std::vector<std::vector<std::uint8_t>> reports(ReportID id) const;
    std::vector<WriteAnswer> writeAnswers() const;
    // Called for every value received, on the peripheral's queue, after it was recorded.
    void setOnReceive(std::function<void(const Received&)> callback);

private:
    friend class SimulatedBluetooth;

    SimulatedBluetooth& radio_;
    const UUID identifier_;
    // Guarded by the radio's mutex.
    std::set<std::shared_ptr<GattCharacteristic>> subscribed_;
    bool gone_ = false;
    std::vector<Received> received_;
    std::vector<WriteAnswer> writeAnswers_;
    std::size_t batches_ = 0;
    std::function<void(const Received&)> onReceive_;
};

} // namespace velotrine
