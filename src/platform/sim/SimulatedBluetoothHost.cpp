// A scripted phone: its actions go through the radio, which keeps its record under one lock.
#include "platform/sim/SimulatedBluetoothHost.h"

#include <mutex>

#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {

SimulatedBluetoothHost::SimulatedBluetoothHost(SimulatedBluetooth& radio, const UUID& identifier)
    : radio_(radio), identifier_(identifier) {}

void SimulatedBluetoothHost::subscribe(const SimulatedAttribute& attribute) { radio_.subscribe(*this, attribute, true); }
void SimulatedBluetoothHost::unsubscribe(const SimulatedAttribute& attribute) { radio_.subscribe(*this, attribute, false); }

void SimulatedBluetoothHost::subscribeToInputReports() {
    for (auto id : {ReportID::keyboard, ReportID::absolutePointer, ReportID::relativeMouse, ReportID::consumer}) {
        subscribe(SimulatedAttribute::inputReport(id));
    }
}

void SimulatedBluetoothHost::disconnect() { radio_.disconnect(*this); }

void SimulatedBluetoothHost::write(const SimulatedAttribute& attribute, std::vector<std::uint8_t> value) {
    writeBatch({{attribute, std::move(value)}});
}

void SimulatedBluetoothHost::writeBatch(const std::vector<std::pair<SimulatedAttribute, std::vector<std::uint8_t>>>& batch) {
    radio_.write(*this, batch);
}

std::optional<SimulatedBluetoothHost::ReadResult> SimulatedBluetoothHost::read(const SimulatedAttribute& attribute, std::size_t offset) {
    return radio_.read(*this, attribute, offset);
}

std::vector<SimulatedBluetoothHost::Received> SimulatedBluetoothHost::received() const {
    std::lock_guard lock(radio_.mutex_);
    return received_;
}

std::vector<std::vector<std::uint8_t>> SimulatedBluetoothHost::reports(ReportID id) const {
    std::lock_guard lock(radio_.mutex_);
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& entry : received_) {
        if (entry.reportID == id) out.push_back(entry.value);
    }
    return out;
}

std::vector<SimulatedBluetoothHost::WriteAnswer> SimulatedBluetoothHost::writeAnswers() const {
    std::lock_guard lock(radio_.mutex_);
    return writeAnswers_;
}

void SimulatedBluetoothHost::setOnReceive(std::function<void(const Received&)> callback) {
    std::lock_guard lock(radio_.mutex_);
    onReceive_ = std::move(callback);
}

} // namespace velotrine
