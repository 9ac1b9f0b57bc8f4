// The HID peripheral's GATT table, subscriptions, send queue and request answers, all on the Bluetooth queue.
#include "engine/HIDPeripheral.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/HIDReportMap.h"
#include "log/Log.h"
#include "platform/bluetooth/PlatformBluetooth.h"
#include "platform/workspace/Bundle.h"

namespace velotrine {

namespace {

const BluetoothUUID genericAttribute(0x1801);
const BluetoothUUID humanInterfaceDevice(0x1812);
const BluetoothUUID deviceInformation(0x180A);
const BluetoothUUID battery(0x180F);

const BluetoothUUID serviceChangedType(0x2A05);
const BluetoothUUID hidInformationType(0x2A4A);
const BluetoothUUID reportMapType(0x2A4B);
const BluetoothUUID controlPointType(0x2A4C);
const BluetoothUUID reportType(0x2A4D);
const BluetoothUUID protocolModeType(0x2A4E);
const BluetoothUUID manufacturerNameType(0x2A29);
const BluetoothUUID pnpIDType(0x2A50);
const BluetoothUUID batteryLevelType(0x2A19);
const BluetoothUUID reportReferenceType(0x2908);

constexpr ReportID inputReportIDs[] = {ReportID::keyboard, ReportID::absolutePointer, ReportID::relativeMouse, ReportID::consumer};

// Affected attribute handles 0x0010 to 0xFFFF, little-endian.
const std::vector<std::uint8_t> serviceChangedRange{0x10, 0x00, 0xFF, 0xFF};

std::shared_ptr<GattCharacteristic> characteristic(BluetoothUUID type, std::uint8_t properties, std::uint8_t permissions,
                                                   std::optional<AttributeValue> value = std::nullopt) {
    return std::make_shared<GattCharacteristic>(GattCharacteristic{type, properties, permissions, std::move(value), {}});
}

std::shared_ptr<GattCharacteristic> report(std::uint8_t properties, std::uint8_t permissions, ReportID id, std::uint8_t reportKind) {
    auto out = characteristic(reportType, properties, permissions);
    out->descriptors.push_back(GattDescriptor{reportReferenceType, {rawValue(id), reportKind}});
    return out;
}

std::string caseName(ReportID id) {
    switch (id) {
    case ReportID::keyboard: return "keyboard";
    case ReportID::absolutePointer: return "absolutePointer";
    case ReportID::relativeMouse: return "relativeMouse";
    case ReportID::consumer: return "consumer";
    }
    return {};
}

std::string decimalList(const AttributeValue& bytes) {
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) out += (i ? ", " : "") + std::to_string(bytes[i]);
    return out + "]";
}

} // namespace

HIDPeripheral& HIDPeripheral::shared() {
    static auto* peripheral = new HIDPeripheral(configuredLocalName(), platformPeripheralManagers());
    return *peripheral;
}

std::string HIDPeripheral::configuredLocalName() {
    return Bundle::main().infoString("PocketRunBluetoothName").value_or("Pocket Run");
}

HIDPeripheral::HIDPeripheral(std::string localName, PeripheralManagerFactory makeManager)
    : localName_(std::move(localName)), makeManager_(std::move(makeManager)) {}

HIDPeripheral::~HIDPeripheral() {
    queue_.sync([this] {
        if (manager_) manager_->detachDelegate();
        manager_.reset();
    });
}

void HIDPeripheral::start() {
    queue_.post([this] { createManager(); });
}

void HIDPeripheral::restart() {
    queue_.post([this] {
        if (!manager_) return;
        manager_->stopAdvertising();
        manager_->removeAllServices();
        manager_->detachDelegate();
        subscriptions_.clear();
        centrals_.clear();
        serviceChangedSent_.clear();
        outbox_.clear();
        inputs_.clear();
        servicesToAdd_.clear();
        published_ = false;
        setState("starting");
        publishHosts();
        createManager();
        if (onHostsChanged_) onHostsChanged_();
    });
}

void HIDPeripheral::createManager() { manager_ = makeManager_(*this, queue_); }

std::vector<UUID> HIDPeripheral::connectedHosts() const {
    std::lock_guard lock(stateMutex_);
    return publishedHosts_;
}

void HIDPeripheral::flush() {
    queue_.sync([] {});
}

void HIDPeripheral::publishHosts() {
    auto hosts = hostsWithInput();
    std::lock_guard lock(stateMutex_);
    publishedHosts_ = std::move(hosts);
}

void HIDPeripheral::send(ReportID id, std::vector<std::uint8_t> report, const UUID& host) {
    queue_.post([this, id, report = std::move(report), host]() mutable {
        auto input = inputs_.find(id);
        if (input == inputs_.end() || !centrals_.contains(host)) return;
        outbox_.push_back(OutboxEntry{input->second, std::move(report), host});
        drain();
    });
}

std::string HIDPeripheral::state() const {
    std::lock_guard lock(stateMutex_);
    return state_;
}

void HIDPeripheral::setState(std::string text) {
    std::lock_guard lock(stateMutex_);
    state_ = std::move(text);
}

void HIDPeripheral::setOnHostsChanged(std::function<void()> callback) {
    queue_.post([this, callback = std::move(callback)]() mutable { onHostsChanged_ = std::move(callback); });
}

std::vector<UUID> HIDPeripheral::hostsWithInput() const {
    std::vector<UUID> out;
    for (const auto& [host, characteristics] : subscriptions_) {
        if (std::any_of(characteristics.begin(), characteristics.end(), [this](const auto& c) { return isInputReport(c); })) out.push_back(host);
    }
    return out;
}

bool HIDPeripheral::isInputReport(const CharacteristicRef& characteristic) const {
    return std::any_of(inputs_.begin(), inputs_.end(), [&](const auto& entry) { return entry.second == characteristic; });
}

std::string HIDPeripheral::reportLabel(const CharacteristicRef& characteristic) const {
    for (const auto& [id, input] : inputs_) {
        if (input == characteristic) return fmt::format("({})", caseName(id));
    }
    return {};
}

bool HIDPeripheral::isSubscribed(const UUID& host, const CharacteristicRef& characteristic) const {
    auto found = subscriptions_.find(host);
    return found != subscriptions_.end() && found->second.contains(characteristic);
}

// Bluetooth state

void HIDPeripheral::peripheralManagerDidUpdateState(PeripheralManager& manager) {
    const auto state = manager.state();
    log(fmt::format("bluetooth state {} auth {}", static_cast<int>(state), static_cast<int>(manager.authorization())));
    switch (state) {
    case PeripheralManagerState::unauthorized:
        setState("bluetooth not allowed (System Settings > Privacy & Security > Bluetooth)");
        return;
    case PeripheralManagerState::poweredOff:
        setState("bluetooth off");
        return;
    case PeripheralManagerState::unknown:
    case PeripheralManagerState::resetting:
    case PeripheralManagerState::unsupported:
        setState(fmt::format("bluetooth unavailable ({})", static_cast<int>(state)));
        return;
    case PeripheralManagerState::poweredOn:
        break;
    }
    setState("powered on");
    manager.removeAllServices();
    inputs_.clear();
    published_ = false;
    buildServices();
    publishHosts(); // earlier subscriptions refer to the old characteristics
    addNextService();
}

void HIDPeripheral::buildServices() {
    using P = GattProperty;
    using M = GattPermission;
    serviceChanged_ = characteristic(serviceChangedType, gattBits({P::indicate}), gattBits({M::readable}));
    auto gatt = std::make_shared<GattService>(GattService{genericAttribute, true, {serviceChanged_}});

    auto hid = std::make_shared<GattService>(GattService{humanInterfaceDevice, true, {}});
    controlPoint_ = characteristic(controlPointType, gattBits({P::writeWithoutResponse}), gattBits({M::writeEncryptionRequired}));
    protocolMode_ = characteristic(protocolModeType, gattBits({P::read, P::writeWithoutResponse}), gattBits({M::readable, M::writeable}));
    hid->characteristics = {
        characteristic(hidInformationType, gattBits({P::read}), gattBits({M::readable}), AttributeValue{0x11, 0x01, 0x00, 0x02}),
        characteristic(reportMapType, gattBits({P::read}), gattBits({M::readEncryptionRequired}),
                       AttributeValue(HIDReportMap::descriptor.begin(), HIDReportMap::descriptor.end())),
        controlPoint_,
        protocolMode_,
    };
    for (auto id : inputReportIDs) {
        inputs_[id] = report(gattBits({P::read, P::notify}), gattBits({M::readEncryptionRequired}), id, 1);
        hid->characteristics.push_back(inputs_[id]);
    }
    keyboardOutput_ = report(gattBits({P::read, P::writeWithoutResponse, P::write}), gattBits({M::readEncryptionRequired, M::writeEncryptionRequired}),
                             ReportID::keyboard, 2);
    hid->characteristics.push_back(keyboardOutput_);

    auto information = std::make_shared<GattService>(GattService{deviceInformation, true, {
        characteristic(manufacturerNameType, gattBits({P::read}), gattBits({M::readable}), AttributeValue(localName_.begin(), localName_.end())),
        characteristic(pnpIDType, gattBits({P::read}), gattBits({M::readable}), AttributeValue{0x02, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x01}),
    }});

    batteryLevel_ = characteristic(batteryLevelType, gattBits({P::read, P::notify}), gattBits({M::readable}));
    auto batteryService = std::make_shared<GattService>(GattService{battery, true, {batteryLevel_}});

    servicesToAdd_ = {gatt, hid, information, batteryService};
}

// Publishing and advertising

void HIDPeripheral::addNextService() {
    if (servicesToAdd_.empty()) {
        published_ = true;
        advertise();
        return;
    }
    auto next = servicesToAdd_.front();
    servicesToAdd_.pop_front();
    manager_->addService(std::move(next));
}

void HIDPeripheral::didAddService(PeripheralManager&, const GattService& service, const std::optional<PeripheralError>& error) {
    if (error) {
        auto text = "failed to add " + service.type.text() + ": " + error->description;
        setState(text);
        log(text);
        return;
    }
    log("added service " + service.type.text());
    addNextService();
}

void HIDPeripheral::advertise() {
    if (!published_ || !manager_ || manager_->isAdvertising()) return;
    manager_->startAdvertising(AdvertisingData{localName_, {humanInterfaceDevice}});
}

void HIDPeripheral::didStartAdvertising(PeripheralManager&, const std::optional<PeripheralError>& error) {
    auto text = !error || error->code == PeripheralError::alreadyAdvertising ? "advertising as " + localName_
                                                                               : "advertising failed: " + error->description;
    setState(text);
    log(text);
}

// Subscriptions

void HIDPeripheral::didSubscribe(PeripheralManager&, const Central& central, const CharacteristicRef& characteristic) {
    const auto& host = central.identifier;
    centrals_.insert_or_assign(host, central);
    subscriptions_[host].insert(characteristic);
    log("subscribe " + characteristic->type.text() + " " + reportLabel(characteristic) + " from " + host.text());
    for (const auto& [id, input] : inputs_) {
        if (input != characteristic) continue;
        outbox_.push_back(OutboxEntry{input, std::vector<std::uint8_t>(HIDReportMap::inputLength(id), 0), host});
        drain();
        hostsChanged();
        return;
    }
}

void HIDPeripheral::didUnsubscribe(PeripheralManager&, const Central& central, const CharacteristicRef& characteristic) {
    const auto& host = central.identifier;
    if (auto found = subscriptions_.find(host); found != subscriptions_.end()) found->second.erase(characteristic);
    log("unsubscribe " + characteristic->type.text() + " " + reportLabel(characteristic) + " from " + host.text());
    hostsChanged();
    // Reports still queued for a phone that stopped listening can never reach it; waiting for
    // them would hold up every other phone behind them.
    drain();
}

void HIDPeripheral::hostsChanged() {
    publishHosts();
    const auto n = hostsWithInput().size();
    setState(n > 0 ? fmt::format("{} connected, advertising as {}", n, localName_) : "advertising as " + localName_);
    advertise();
    if (onHostsChanged_) onHostsChanged_();
}

// The send queue

void HIDPeripheral::drain() {
    while (!outbox_.empty() && manager_) {
        const auto& entry = outbox_.front();
        if (!isSubscribed(entry.host, entry.characteristic)) {
            outbox_.pop_front();
            continue;
        }
        if (!manager_->updateValue(entry.value, entry.characteristic, {centrals_.at(entry.host)})) return;
        outbox_.pop_front();
    }
}

void HIDPeripheral::isReadyToUpdateSubscribers(PeripheralManager&) { drain(); }

// Requests

void HIDPeripheral::didReceiveRead(PeripheralManager& manager, ATTRequest& request) {
    const auto& type = request.characteristic->type;
    AttributeValue value;
    if (type == protocolModeType) value = {0x01};
    else if (type == batteryLevelType) value = {100};
    else if (type == reportType && request.characteristic == keyboardOutput_) value = {0x00};
    else if (auto input = std::find_if(inputs_.begin(), inputs_.end(), [&](const auto& entry) { return entry.second == request.characteristic; });
             type == reportType && input != inputs_.end()) {
        value.assign(HIDReportMap::inputLength(input->first), 0);
    } else {
        manager.respond(request, ATTResult::attributeNotFound);
        return;
    }
    if (request.offset > value.size()) {
        manager.respond(request, ATTResult::invalidOffset);
        return;
    }
    request.value.assign(value.begin() + static_cast<std::ptrdiff_t>(request.offset), value.end());
    manager.respond(request, ATTResult::success);
}

void HIDPeripheral::didReceiveWrite(PeripheralManager& manager, std::vector<ATTRequest>& requests) {
    if (requests.empty()) return;
    for (const auto& request : requests) {
        const auto& host = request.central.identifier;
        centrals_.insert_or_assign(host, request.central);
        if (request.characteristic != controlPoint_) continue;
        log("control point write " + decimalList(request.value) + " from " + host.text());
        recoverStaleCache(host);
    }
    manager.respond(requests.front(), ATTResult::success);
}

void HIDPeripheral::recoverStaleCache(const UUID& host) {
    auto found = subscriptions_.find(host);
    if (found == subscriptions_.end()) return;
    const auto& subscribed = found->second;
    const bool hasInput = std::any_of(subscribed.begin(), subscribed.end(), [this](const auto& c) { return isInputReport(c); });
    if (hasInput || !subscribed.contains(serviceChanged_) || serviceChangedSent_.contains(host)) return;
    serviceChangedSent_.insert(host);
    log("stale cache on " + host.text() + ", indicating Service Changed");
    outbox_.push_front(OutboxEntry{serviceChanged_, serviceChangedRange, host});
    drain();
}

} // namespace velotrine
