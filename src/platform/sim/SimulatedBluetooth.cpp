// The simulated radio: one lock over the database, the phones and the transmit queue.
#include "platform/sim/SimulatedBluetooth.h"

#include <algorithm>

#include "platform/sim/SimulatedPeripheralManager.h"
#include "util/SerialQueue.h"

namespace velotrine {

namespace {

const BluetoothUUID reportReferenceType(0x2908);

std::optional<ReportID> reportIDOf(const GattCharacteristic& characteristic) {
    for (const auto& descriptor : characteristic.descriptors) {
        if (descriptor.type == reportReferenceType && descriptor.value.size() == 2 && descriptor.value[1] == 1) return reportID(descriptor.value[0]);
    }
    return std::nullopt;
}

bool matches(const GattCharacteristic& characteristic, const SimulatedAttribute& attribute) {
    if (characteristic.type != attribute.type) return false;
    if (!attribute.reportReference) return true;
    const AttributeValue wanted{attribute.reportReference->first, attribute.reportReference->second};
    return std::any_of(characteristic.descriptors.begin(), characteristic.descriptors.end(), [&](const GattDescriptor& descriptor) {
        return descriptor.type == reportReferenceType && descriptor.value == wanted;
    });
}

} // namespace

SimulatedBluetooth& SimulatedBluetooth::shared() {
    static auto* radio = new SimulatedBluetooth;
    return *radio;
}

SimulatedBluetooth::SimulatedBluetooth() = default;
SimulatedBluetooth::~SimulatedBluetooth() = default;

PeripheralManagerFactory SimulatedBluetooth::factory() {
    return [this](PeripheralManagerDelegate& delegate, SerialQueue& queue) -> std::unique_ptr<PeripheralManager> {
        return std::make_unique<SimulatedPeripheralManager>(*this, delegate, queue);
    };
}

void SimulatedBluetooth::deliverToCurrent(Callback callback) const {
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(mutex_);
        link = current_;
    }
    if (link) link->post(std::move(callback));
}

void SimulatedBluetooth::attach(const std::shared_ptr<Link>& link) {
    {
        std::lock_guard lock(mutex_);
        current_ = link;
    }
    link->post([](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.peripheralManagerDidUpdateState(manager); });
}

void SimulatedBluetooth::detach(const std::shared_ptr<Link>& link) {
    std::map<std::uint64_t, std::promise<std::optional<SimulatedBluetoothHost::ReadResult>>> unanswered;
    {
        std::lock_guard lock(mutex_);
        link->detach();
        if (current_ != link) return;
        current_.reset();
        unanswered.swap(pendingReads_);
        pendingWrites_.clear();
    }
    for (auto& [token, promise] : unanswered) promise.set_value(std::nullopt);
}

void SimulatedBluetooth::setState(PeripheralManagerState state, BluetoothAuthorization authorization) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;
        authorization_ = authorization;
        if (state != PeripheralManagerState::poweredOn) advertising_.reset();
    }
    deliverToCurrent([](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.peripheralManagerDidUpdateState(manager); });
}

void SimulatedBluetooth::failAddingService(const BluetoothUUID& type, std::optional<std::string> description) {
    std::lock_guard lock(mutex_);
    if (description) addFailures_[type] = *description;
    else addFailures_.erase(type);
}

void SimulatedBluetooth::failAdvertising(std::optional<PeripheralError> error) {
    std::lock_guard lock(mutex_);
    advertisingFailure_ = std::move(error);
}

void SimulatedBluetooth::setTransmitQueueFull(bool full) {
    bool wasRefused = false;
    {
        std::lock_guard lock(mutex_);
        transmitQueueFull_ = full;
        if (!full) std::swap(wasRefused, refusedWhileFull_);
    }
    if (wasRefused) {
        deliverToCurrent([](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.isReadyToUpdateSubscribers(manager); });
    }
}

SimulatedBluetoothHost& SimulatedBluetooth::host(const UUID& identifier) {
    std::lock_guard lock(mutex_);
    auto& slot = hosts_[identifier];
    if (!slot) slot = std::make_unique<SimulatedBluetoothHost>(*this, identifier);
    return *slot;
}

bool SimulatedBluetooth::isAdvertising() const {
    std::lock_guard lock(mutex_);
    return advertising_.has_value();
}

std::optional<AdvertisingData> SimulatedBluetooth::advertisingData() const {
    std::lock_guard lock(mutex_);
    return advertising_;
}

std::vector<std::shared_ptr<GattService>> SimulatedBluetooth::services() const {
    std::lock_guard lock(mutex_);
    return services_;
}

std::size_t SimulatedBluetooth::refusedUpdates() const {
    std::lock_guard lock(mutex_);
    return refusedUpdates_;
}

PeripheralManagerState SimulatedBluetooth::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

BluetoothAuthorization SimulatedBluetooth::authorization() const {
    std::lock_guard lock(mutex_);
    return authorization_;
}

void SimulatedBluetooth::removeAllServices() {
    std::lock_guard lock(mutex_);
    services_.clear();
    // A database built anew holds new characteristics: a phone must subscribe to them again.
    for (auto& [identifier, host] : hosts_) host->subscribed_.clear();
}

void SimulatedBluetooth::addService(const std::shared_ptr<Link>& link, std::shared_ptr<GattService> service) {
    std::optional<PeripheralError> error;
    {
        std::lock_guard lock(mutex_);
        if (auto failure = addFailures_.find(service->type); failure != addFailures_.end()) error = PeripheralError{1, failure->second};
        else services_.push_back(service);
    }
    link->post([service, error](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.didAddService(manager, *service, error); });
}

void SimulatedBluetooth::startAdvertising(const std::shared_ptr<Link>& link, const AdvertisingData& data) {
    std::optional<PeripheralError> error;
    {
        std::lock_guard lock(mutex_);
        if (advertisingFailure_) error = advertisingFailure_;
        else if (advertising_) error = PeripheralError{PeripheralError::alreadyAdvertising, "Advertising has already started."};
        else advertising_ = data;
    }
    link->post([error](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.didStartAdvertising(manager, error); });
}

void SimulatedBluetooth::stopAdvertising() {
    std::lock_guard lock(mutex_);
    advertising_.reset();
}

bool SimulatedBluetooth::updateValue(const AttributeValue& value, const std::shared_ptr<GattCharacteristic>& characteristic,
                                     const std::vector<Central>& centrals) {
    std::vector<std::pair<std::function<void(const SimulatedBluetoothHost::Received&)>, SimulatedBluetoothHost::Received>> notices;
    {
        std::lock_guard lock(mutex_);
        if (transmitQueueFull_) {
            refusedWhileFull_ = true;
            ++refusedUpdates_;
            return false;
        }
        for (const auto& central : centrals) {
            auto found = hosts_.find(central.identifier);
            if (found != hosts_.end() && found->second->gone_) {
                ++refusedUpdates_;
                return false;
            }
            if (found == hosts_.end() || !found->second->subscribed_.contains(characteristic)) continue;
            auto& host = *found->second;
            SimulatedBluetoothHost::Received entry{characteristic->type, reportIDOf(*characteristic), value,
                                                   characteristic->has(GattProperty::indicate)};
            host.received_.push_back(entry);
            if (host.onReceive_) notices.emplace_back(host.onReceive_, std::move(entry));
        }
    }
    for (const auto& [callback, entry] : notices) callback(entry);
    return true;
}

void SimulatedBluetooth::respond(const ATTRequest& request, ATTResult result) {
    std::lock_guard lock(mutex_);
    if (auto read = pendingReads_.find(request.token); read != pendingReads_.end()) {
        read->second.set_value(SimulatedBluetoothHost::ReadResult{result, result == ATTResult::success ? request.value : AttributeValue{}});
        pendingReads_.erase(read);
    } else if (auto write = pendingWrites_.find(request.token); write != pendingWrites_.end()) {
        auto answer = write->second.second;
        answer.result = result;
        write->second.first->writeAnswers_.push_back(answer);
        pendingWrites_.erase(write);
    }
}

std::shared_ptr<GattCharacteristic> SimulatedBluetooth::find(const SimulatedAttribute& attribute) const {
    for (const auto& service : services_) {
        for (const auto& characteristic : service->characteristics) {
            if (matches(*characteristic, attribute)) return characteristic;
        }
    }
    return nullptr;
}

void SimulatedBluetooth::subscribe(SimulatedBluetoothHost& host, const SimulatedAttribute& attribute, bool on) {
    std::shared_ptr<GattCharacteristic> characteristic;
    {
        std::lock_guard lock(mutex_);
        characteristic = find(attribute);
        if (!characteristic) return;
        if (on) host.gone_ = false;
        if (on ? !host.subscribed_.insert(characteristic).second : host.subscribed_.erase(characteristic) == 0) return;
    }
    const Central central{host.identifier()};
    deliverToCurrent([central, characteristic, on](PeripheralManagerDelegate& delegate, PeripheralManager& manager) {
        if (on) delegate.didSubscribe(manager, central, characteristic);
        else delegate.didUnsubscribe(manager, central, characteristic);
    });
}

void SimulatedBluetooth::disconnect(SimulatedBluetoothHost& host) {
    std::set<std::shared_ptr<GattCharacteristic>> ended;
    {
        std::lock_guard lock(mutex_);
        ended.swap(host.subscribed_);
        host.gone_ = true;
    }
    const Central central{host.identifier()};
    for (const auto& characteristic : ended) {
        deliverToCurrent([central, characteristic](PeripheralManagerDelegate& delegate, PeripheralManager& manager) {
            delegate.didUnsubscribe(manager, central, characteristic);
        });
    }
}

std::optional<SimulatedBluetoothHost::ReadResult> SimulatedBluetooth::read(SimulatedBluetoothHost& host, const SimulatedAttribute& attribute,
                                                                          std::size_t offset) {
    std::future<std::optional<SimulatedBluetoothHost::ReadResult>> answer;
    ATTRequest request;
    {
        std::lock_guard lock(mutex_);
        auto characteristic = find(attribute);
        if (!characteristic || !current_) return std::nullopt;
        if (characteristic->value) {
            // A fixed value is served by the platform without asking the delegate.
            const auto& value = *characteristic->value;
            if (offset > value.size()) return SimulatedBluetoothHost::ReadResult{ATTResult::invalidOffset, {}};
            return SimulatedBluetoothHost::ReadResult{ATTResult::success, AttributeValue(value.begin() + static_cast<std::ptrdiff_t>(offset), value.end())};
        }
        request = ATTRequest{Central{host.identifier()}, characteristic, offset, {}, nextToken_++};
        answer = pendingReads_[request.token].get_future();
    }
    deliverToCurrent([request](PeripheralManagerDelegate& delegate, PeripheralManager& manager) mutable { delegate.didReceiveRead(manager, request); });
    return answer.get();
}

void SimulatedBluetooth::write(SimulatedBluetoothHost& host, const std::vector<std::pair<SimulatedAttribute, AttributeValue>>& batch) {
    std::vector<ATTRequest> requests;
    {
        std::lock_guard lock(mutex_);
        const std::size_t batchNumber = host.batches_++;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            auto characteristic = find(batch[i].first);
            if (!characteristic) continue;
            ATTRequest request{Central{host.identifier()}, characteristic, 0, batch[i].second, nextToken_++};
            pendingWrites_[request.token] = {&host, SimulatedBluetoothHost::WriteAnswer{batchNumber, i, ATTResult::success}};
            requests.push_back(std::move(request));
        }
    }
    deliverToCurrent([requests](PeripheralManagerDelegate& delegate, PeripheralManager& manager) mutable { delegate.didReceiveWrite(manager, requests); });
}

} // namespace velotrine
