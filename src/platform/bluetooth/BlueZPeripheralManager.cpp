// bluetoothd as the peripheral role: the adapter's state, our GATT applications and advertisement, requests and notifications.
#include "platform/bluetooth/BlueZPeripheralManager.h"

#include <algorithm>

#include "log/Log.h"

namespace velotrine {

namespace {

constexpr const char* bluezName = "org.bluez";
constexpr const char* adapterInterface = "org.bluez.Adapter1";
constexpr const char* deviceInterface = "org.bluez.Device1";
constexpr const char* gattManagerInterface = "org.bluez.GattManager1";
constexpr const char* advertisingManagerInterface = "org.bluez.LEAdvertisingManager1";
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* objectManagerInterface = "org.freedesktop.DBus.ObjectManager";
constexpr const char* applicationRoot = "/com/velotrine/gatt/app";

// Our own namespace for phone identifiers, so that one address always gives the same UUID.
const UUID centralNamespace = *UUID::parse("6F1B2C3D-8A4E-4F60-9C7B-2E5D1A0B3C94");

using Properties = std::map<std::string, sdbus::Variant>;

template <typename Value>
std::optional<Value> property(const Properties& properties, const std::string& name) {
    auto found = properties.find(name);
    if (found == properties.end() || !found->second.containsValueOfType<Value>()) return std::nullopt;
    return found->second.get<Value>();
}

// "/org/bluez/hci0/dev_AA_BB_CC_DD_EE_FF" gives "AA:BB:CC:DD:EE:FF".
std::string addressFromPath(const std::string& path) {
    auto at = path.rfind("/dev_");
    if (at == std::string::npos) return path;
    auto address = path.substr(at + 5);
    std::replace(address.begin(), address.end(), '_', ':');
    return address;
}

sdbus::Error errorFor(ATTResult result) {
    if (result == ATTResult::invalidOffset) return sdbus::Error("org.bluez.Error.InvalidOffset", "invalid offset");
    return sdbus::Error("org.bluez.Error.NotSupported", "attribute not found");
}

PeripheralError peripheralError(const sdbus::Error& error) {
    const bool already = error.getName() == "org.bluez.Error.AlreadyExists";
    return PeripheralError{already ? PeripheralError::alreadyAdvertising : 1, error.getMessage().empty() ? error.getName() : error.getMessage()};
}

} // namespace

PeripheralManagerFactory BlueZPeripheralManager::factory() { return factory(PairingWindow::shared(), PairingGate::program()); }

PeripheralManagerFactory BlueZPeripheralManager::factory(PairingWindow& window, PairingGate& gate) {
    return [&window, &gate](PeripheralManagerDelegate& delegate, SerialQueue& queue) -> std::unique_ptr<PeripheralManager> {
        std::unique_ptr<sdbus::IConnection> connection;
        try {
            connection = sdbus::createSystemBusConnection();
        } catch (const sdbus::Error& error) {
            log("bluez: no system bus: " + error.getMessage());
        }
        return std::make_unique<BlueZPeripheralManager>(std::move(connection), delegate, queue, window, gate);
    };
}

std::optional<BluetoothAuthorization> BlueZPeripheralManager::systemAuthorization() {
    // Asking the bus who owns the name first, rather than bluetoothd itself, never has the bus
    // start it; only a running bluetoothd is then asked for what the program reads of it. With
    // no bluetoothd there is nothing that could refuse us: Bluetooth is then unavailable, which
    // the peripheral says, and it starts by itself once bluetoothd appears.
    try {
        auto connection = sdbus::createSystemBusConnection();
        auto bus = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool running = false;
        bus->callMethod("NameHasOwner")
            .onInterface("org.freedesktop.DBus")
            .withTimeout(std::chrono::seconds(1))
            .withArguments(std::string(bluezName))
            .storeResultsTo(running);
        if (!running) return BluetoothAuthorization::allowedAlways;
        auto bluetoothd = sdbus::createProxy(*connection, bluezName, "/");
        bluetoothd->callMethod("GetManagedObjects").onInterface("org.freedesktop.DBus.ObjectManager").withTimeout(std::chrono::seconds(1));
        return BluetoothAuthorization::allowedAlways;
    } catch (const sdbus::Error& error) {
        if (error.getName() == "org.freedesktop.DBus.Error.AccessDenied") return BluetoothAuthorization::denied;
        return std::nullopt;
    }
}

UUID BlueZPeripheralManager::centralIdentifier(const std::string& address) {
    std::string upper = address;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return UUID::nameBased(centralNamespace, upper);
}

BlueZPeripheralManager::BlueZPeripheralManager(std::unique_ptr<sdbus::IConnection> connection, PeripheralManagerDelegate& delegate,
                                               SerialQueue& queue, PairingWindow& window, PairingGate& gate)
    : connection_(std::move(connection)), link_(std::make_shared<DelegateLink>(*this, delegate, queue)), window_(window), gate_(gate) {
    if (!connection_) {
        setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
        return;
    }
    sockets_ = std::make_unique<NotifySockets>(
        [link = link_] { link->post([](PeripheralManagerDelegate& d, PeripheralManager& m) { d.isReadyToUpdateSubscribers(m); }); },
        [this](std::uint64_t socket) { stopNotifying(socket); });
    bus_ = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    bluez_ = sdbus::createProxy(*connection_, bluezName, "/");
    agent_ = std::make_unique<BlueZAgent>(
        *connection_,
        BlueZAgent::Peers{[this](const sdbus::Message& message) { return isFromBluetoothd(message); },
                          [this](const std::string& path) { return deviceFacts(path); }},
        window_, gate_);
    pairableWatch_ = window_.watch([link = link_] { followWindow(*link); });
    watchBluetoothd();
    connection_->enterEventLoopAsync();
    discover();
}

BlueZPeripheralManager::~BlueZPeripheralManager() {
    if (pairableWatch_) window_.unwatch(*pairableWatch_);
    link_->detach();
    // No D-Bus callback may run once members start to go away.
    if (connection_) connection_->leaveEventLoop();
    sockets_.reset();
}

// State

PeripheralManagerState BlueZPeripheralManager::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

BluetoothAuthorization BlueZPeripheralManager::authorization() const {
    std::lock_guard lock(mutex_);
    return authorization_;
}

void BlueZPeripheralManager::detachDelegate() { link_->detach(); }

void BlueZPeripheralManager::setState(PeripheralManagerState state, BluetoothAuthorization authorization) {
    {
        std::lock_guard lock(mutex_);
        if (stateReported_ && state == state_ && authorization == authorization_) return;
        stateReported_ = true;
        state_ = state;
        authorization_ = authorization;
        if (state != PeripheralManagerState::poweredOn) advertising_ = false;
    }
    link_->post([](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.peripheralManagerDidUpdateState(manager); });
}

bool BlueZPeripheralManager::isFromBluetoothd(const sdbus::Message& message) const {
    std::lock_guard lock(mutex_);
    return !bluetoothdName_.empty() && message.getSender() == bluetoothdName_;
}

void BlueZPeripheralManager::watchBluetoothd() {
    matches_.push_back(connection_->addMatch(
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='org.bluez'",
        [this](sdbus::Message& message) {
            std::string name, oldOwner, newOwner;
            message >> name >> oldOwner >> newOwner;
            {
                std::lock_guard lock(mutex_);
                bluetoothdName_.clear();
                adapterPath_.clear();
            }
            if (newOwner.empty()) {
                log("bluez: bluetoothd went away");
                setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
            } else {
                discover();
            }
        }));
    matches_.push_back(connection_->addMatch(
        "type='signal',sender='org.bluez',interface='org.freedesktop.DBus.ObjectManager',member='InterfacesAdded'",
        [this](sdbus::Message& message) {
            if (!isFromBluetoothd(message)) return;
            sdbus::ObjectPath path;
            std::map<std::string, Properties> interfaces;
            message >> path >> interfaces;
            if (auto device = interfaces.find(deviceInterface); device != interfaces.end()) takeDevice(path, device->second, false);
            std::unique_lock lock(mutex_);
            const bool needAdapter = adapterPath_.empty() && interfaces.contains(adapterInterface);
            lock.unlock();
            if (needAdapter) discover();
        }));
    matches_.push_back(connection_->addMatch(
        "type='signal',sender='org.bluez',interface='org.freedesktop.DBus.ObjectManager',member='InterfacesRemoved'",
        [this](sdbus::Message& message) {
            if (!isFromBluetoothd(message)) return;
            sdbus::ObjectPath path;
            std::vector<std::string> interfaces;
            message >> path >> interfaces;
            if (std::find(interfaces.begin(), interfaces.end(), deviceInterface) != interfaces.end()) {
                deviceChanged(path, {{"Connected", sdbus::Variant(false)}});
                std::lock_guard lock(mutex_);
                devices_.erase(path);
            }
            std::unique_lock lock(mutex_);
            const bool adapterGone = path == adapterPath_;
            if (adapterGone) adapterPath_.clear();
            lock.unlock();
            if (adapterGone) setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
        }));
    matches_.push_back(connection_->addMatch(
        "type='signal',sender='org.bluez',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path_namespace='/org/bluez'",
        [this](sdbus::Message& message) {
            if (!isFromBluetoothd(message)) return;
            std::string interface;
            Properties changed;
            message >> interface >> changed;
            const std::string path = message.getPath();
            if (interface == deviceInterface) deviceChanged(path, changed);
            if (interface != adapterInterface) return;
            std::unique_lock lock(mutex_);
            const bool ours = path == adapterPath_;
            lock.unlock();
            if (auto powered = property<bool>(changed, "Powered"); ours && powered) {
                setState(*powered ? PeripheralManagerState::poweredOn : PeripheralManagerState::poweredOff, BluetoothAuthorization::allowedAlways);
                if (*powered) followWindow(*link_);
            }
        }));
}

void BlueZPeripheralManager::discover() {
    bus_->callMethodAsync("GetNameOwner").onInterface("org.freedesktop.DBus").withArguments(std::string(bluezName)).uponReplyInvoke(
        [this](const sdbus::Error* error, std::string owner) {
            if (error) {
                log("bluez: bluetoothd is not reachable on the system bus (" + error->getMessage() +
                    "); Bluetooth is unavailable until it starts");
                setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
                return;
            }
            {
                std::lock_guard lock(mutex_);
                bluetoothdName_ = owner;
            }
            bluez_->callMethodAsync("GetManagedObjects").onInterface(objectManagerInterface).uponReplyInvoke(
                [this](const sdbus::Error* error, ManagedObjects objects) {
                    if (!error) return takeObjects(objects);
                    log("bluez: cannot list bluetoothd's objects: " + error->getMessage());
                    if (error->getName() == "org.freedesktop.DBus.Error.AccessDenied") {
                        setState(PeripheralManagerState::unauthorized, BluetoothAuthorization::denied);
                    } else {
                        setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
                    }
                });
        });
}

void BlueZPeripheralManager::takeObjects(const ManagedObjects& objects) {
    std::string adapter;
    std::optional<bool> powered;
    for (const auto& [path, interfaces] : objects) {
        if (auto device = interfaces.find(deviceInterface); device != interfaces.end()) takeDevice(path, device->second, true);
        auto found = interfaces.find(adapterInterface);
        if (!adapter.empty() || found == interfaces.end() || !interfaces.contains(gattManagerInterface) ||
            !interfaces.contains(advertisingManagerInterface)) {
            continue;
        }
        adapter = path;
        powered = property<bool>(found->second, "Powered");
    }
    if (adapter.empty()) {
        log("bluez: no Bluetooth LE adapter");
        setState(PeripheralManagerState::unsupported, BluetoothAuthorization::allowedAlways);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (adapter != adapterPath_ || !adapter_) adapter_ = sdbus::createProxy(*connection_, bluezName, adapter);
        adapterPath_ = adapter;
    }
    log("bluez: using adapter " + adapter);
    registerAgent();
    bool anyBonded = false;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [path, device] : devices_) anyBonded = anyBonded || device.bonded();
    }
    window_.started(anyBonded);
    followWindow(*link_);
    setState(powered.value_or(false) ? PeripheralManagerState::poweredOn : PeripheralManagerState::poweredOff, BluetoothAuthorization::allowedAlways);
}

void BlueZPeripheralManager::registerAgent() {
    auto manager = sdbus::createProxy(*connection_, bluezName, "/org/bluez");
    auto* proxy = manager.get();
    // The proxy must outlive its calls: keep it until the last reply.
    std::shared_ptr<sdbus::IProxy> keep(std::move(manager));
    proxy->callMethodAsync("RegisterAgent")
        .onInterface("org.bluez.AgentManager1")
        .withArguments(sdbus::ObjectPath(BlueZAgent::path), std::string(BlueZAgent::capability))
        .uponReplyInvoke([keep, proxy](const sdbus::Error* error) {
            if (error && error->getName() != "org.bluez.Error.AlreadyExists") log("bluez: cannot register the pairing agent: " + error->getMessage());
            proxy->callMethodAsync("RequestDefaultAgent")
                .onInterface("org.bluez.AgentManager1")
                .withArguments(sdbus::ObjectPath(BlueZAgent::path))
                .uponReplyInvoke([keep](const sdbus::Error* error) {
                    if (error) log("bluez: cannot become the default pairing agent: " + error->getMessage());
                });
        });
}

// Every change of Pairable goes through the delegate's queue, one at a time, and each reads the
// window when it runs: the last one always sets what the window is now.
void BlueZPeripheralManager::followWindow(DelegateLink& link) {
    link.post([](PeripheralManagerDelegate&, PeripheralManager& manager) {
        auto& self = static_cast<BlueZPeripheralManager&>(manager);
        self.setPairable(self.window_.isOpen());
    });
}

void BlueZPeripheralManager::setPairable(bool pairable) {
    std::shared_ptr<sdbus::IProxy> adapter;
    {
        std::lock_guard lock(mutex_);
        adapter = adapter_;
    }
    if (!adapter) return;
    adapter->callMethodAsync("Set").onInterface(propertiesInterface)
        .withArguments(std::string(adapterInterface), std::string("Pairable"), sdbus::Variant(pairable))
        .uponReplyInvoke([adapter, pairable](const sdbus::Error* error) {
            if (error) log(std::string("bluez: cannot make the adapter ") + (pairable ? "pairable: " : "not pairable: ") + error->getMessage());
        });
}

// Phones

void BlueZPeripheralManager::takeDevice(const std::string& path, const Properties& properties, bool listing) {
    {
        std::lock_guard lock(mutex_);
        devices_.try_emplace(path);
    }
    deviceChanged(path, properties, listing);
}

void BlueZPeripheralManager::deviceChanged(const std::string& path, const Properties& changed, bool listing) {
    bool newBond = false;
    {
        std::lock_guard lock(mutex_);
        auto& device = devices_[path];
        const bool wasBonded = device.bonded();
        const bool wasListening = device.connected && wasBonded;
        if (auto address = property<std::string>(changed, "Address")) device.address = *address;
        if (auto alias = property<std::string>(changed, "Alias")) device.name = *alias;
        if (auto name = property<std::string>(changed, "Name"); name && device.name.empty()) device.name = *name;
        if (auto connected = property<bool>(changed, "Connected")) device.connected = *connected;
        if (auto paired = property<bool>(changed, "Paired")) device.paired = *paired;
        if (auto bonded = property<bool>(changed, "Bonded")) device.bondedFlag = *bonded;
        newBond = !listing && !wasBonded && device.bonded();
        const bool listening = device.connected && device.bonded();
        // bluetoothd asks for a notification socket once, for the first phone; a bonded phone that
        // connects while it is open gets the same notifications, so it counts as subscribed.
        for (auto& [key, notifying] : notifying_) {
            if (listening == wasListening) continue;
            if (listening ? notifying.devices.insert(path).second : notifying.devices.erase(path) > 0) {
                postSubscription(path, notifying.characteristic, listening);
            }
        }
    }
    if (newBond) {
        log("bluez: " + addressFromPath(path) + " has paired");
        window_.bonded();
    }
}

BlueZAgent::DeviceFacts BlueZPeripheralManager::deviceFacts(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = devices_.find(path);
    if (found == devices_.end()) return {"", addressFromPath(path), false};
    const auto& device = found->second;
    return {device.name, device.address.empty() ? addressFromPath(path) : device.address, device.bonded()};
}

std::vector<std::string> BlueZPeripheralManager::connectedBondedDevices() const {
    std::vector<std::string> out;
    for (const auto& [path, device] : devices_) {
        if (device.connected && device.bonded()) out.push_back(path);
    }
    return out;
}

Central BlueZPeripheralManager::centralFor(const std::string& devicePath) {
    auto found = devices_.find(devicePath);
    const auto address = found != devices_.end() && !found->second.address.empty() ? found->second.address : addressFromPath(devicePath);
    return Central{centralIdentifier(address)};
}

void BlueZPeripheralManager::postSubscription(const std::string& devicePath, const CharacteristicRef& characteristic, bool subscribed) {
    const auto central = centralFor(devicePath);
    link_->post([central, characteristic, subscribed](PeripheralManagerDelegate& delegate, PeripheralManager& manager) {
        if (subscribed) delegate.didSubscribe(manager, central, characteristic);
        else delegate.didUnsubscribe(manager, central, characteristic);
    });
}

// Services

void BlueZPeripheralManager::removeAllServices() {
    std::shared_ptr<sdbus::IProxy> adapter;
    std::vector<std::uint64_t> sockets;
    {
        std::lock_guard lock(mutex_);
        adapter = adapter_;
        for (const auto& [key, notifying] : notifying_) sockets.push_back(notifying.socket);
        notifying_.clear();
        ownedByBluetoothd_.clear();
    }
    for (auto socket : sockets) sockets_->close(socket);
    for (const auto& application : applications_) {
        if (!adapter) break;
        adapter->callMethodAsync("UnregisterApplication").onInterface(gattManagerInterface).withArguments(sdbus::ObjectPath(application->root()))
            .uponReplyInvoke([adapter](const sdbus::Error*) {});
    }
    applications_.clear();
}

void BlueZPeripheralManager::addService(std::shared_ptr<GattService> service) {
    auto report = [link = link_, service](std::optional<PeripheralError> error) {
        link->post([service, error](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.didAddService(manager, *service, error); });
    };
    if (service->type == BluetoothUUID(0x1801)) {
        // bluetoothd has its own Generic Attribute service and indicates Service Changed itself;
        // a second one would confuse the phone.
        log("bluez: bluetoothd serves the Generic Attribute service (1801) itself");
        std::lock_guard lock(mutex_);
        for (const auto& characteristic : service->characteristics) ownedByBluetoothd_.insert(characteristic.get());
        report(std::nullopt);
        return;
    }
    std::shared_ptr<sdbus::IProxy> adapter;
    {
        std::lock_guard lock(mutex_);
        adapter = adapter_;
    }
    if (!connection_ || !adapter) return report(PeripheralError{1, "no Bluetooth adapter"});
    const auto root = applicationRoot + std::to_string(nextApplication_++);
    applications_.push_back(std::make_unique<BlueZGattService>(*connection_, root, service, static_cast<BlueZGattService::Handler&>(*this)));
    // Asynchronous: bluetoothd reads our tree before it answers.
    adapter->callMethodAsync("RegisterApplication").onInterface(gattManagerInterface).withArguments(sdbus::ObjectPath(root), Properties{})
        .uponReplyInvoke([adapter, report](const sdbus::Error* error) {
            report(error ? std::optional(peripheralError(*error)) : std::nullopt);
        });
}

// Advertising

void BlueZPeripheralManager::startAdvertising(const AdvertisingData& data) {
    std::shared_ptr<sdbus::IProxy> adapter;
    {
        std::lock_guard lock(mutex_);
        adapter = adapter_;
    }
    auto report = [link = link_](std::optional<PeripheralError> error) {
        link->post([error](PeripheralManagerDelegate& delegate, PeripheralManager& manager) { delegate.didStartAdvertising(manager, error); });
    };
    if (!connection_ || !adapter) return report(PeripheralError{1, "no Bluetooth adapter"});
    // The phone shows the adapter's name once connected (bluetoothd's Device Name), so it carries ours too.
    adapter->callMethodAsync("Set").onInterface(propertiesInterface).withArguments(std::string(adapterInterface), std::string("Alias"), sdbus::Variant(data.localName))
        .uponReplyInvoke([adapter](const sdbus::Error*) {});
    advertisement_.reset();
    advertisement_ = std::make_unique<BlueZAdvertisement>(*connection_, data, [this] {
        std::lock_guard lock(mutex_);
        advertising_ = false;
    });
    adapter->callMethodAsync("RegisterAdvertisement").onInterface(advertisingManagerInterface)
        .withArguments(sdbus::ObjectPath(BlueZAdvertisement::path), Properties{})
        .uponReplyInvoke([this, adapter, report](const sdbus::Error* error) {
            auto failure = error ? std::optional(peripheralError(*error)) : std::nullopt;
            {
                std::lock_guard lock(mutex_);
                advertising_ = !failure || failure->code == PeripheralError::alreadyAdvertising;
            }
            report(failure);
        });
}

void BlueZPeripheralManager::stopAdvertising() {
    std::shared_ptr<sdbus::IProxy> adapter;
    {
        std::lock_guard lock(mutex_);
        adapter = adapter_;
        if (!advertising_) return;
        advertising_ = false;
    }
    if (!adapter) return;
    adapter->callMethodAsync("UnregisterAdvertisement").onInterface(advertisingManagerInterface)
        .withArguments(sdbus::ObjectPath(BlueZAdvertisement::path))
        .uponReplyInvoke([adapter](const sdbus::Error*) {});
}

bool BlueZPeripheralManager::isAdvertising() const {
    std::lock_guard lock(mutex_);
    return advertising_;
}

// Notifications

void BlueZPeripheralManager::acquireNotify(const CharacteristicRef& characteristic, const std::string& /*device*/, std::uint16_t mtu,
                                           sdbus::Result<sdbus::UnixFd, std::uint16_t>&& result) {
    auto opened = sockets_->open();
    if (!opened) return result.returnError(sdbus::Error("org.bluez.Error.Failed", "no socket for notifications"));
    std::optional<std::uint64_t> replaced;
    {
        std::lock_guard lock(mutex_);
        if (auto old = notifying_.find(characteristic.get()); old != notifying_.end()) replaced = old->second.socket;
        auto& notifying = notifying_[characteristic.get()];
        notifying = Notifying{characteristic, opened->key, {}};
        // The device that asked counts only once it has bonded, like every other.
        for (const auto& path : connectedBondedDevices()) notifying.devices.insert(path);
        for (const auto& path : notifying.devices) postSubscription(path, characteristic, true);
    }
    if (replaced) sockets_->close(*replaced);
    result.returnResults(sdbus::UnixFd(opened->remote, sdbus::adopt_fd), mtu);
}

void BlueZPeripheralManager::stopNotifying(std::uint64_t socket) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(notifying_.begin(), notifying_.end(), [&](const auto& entry) { return entry.second.socket == socket; });
    if (found == notifying_.end()) return;
    for (const auto& path : found->second.devices) postSubscription(path, found->second.characteristic, false);
    notifying_.erase(found);
}

bool BlueZPeripheralManager::updateValue(const AttributeValue& value, const CharacteristicRef& characteristic, const std::vector<Central>&) {
    std::uint64_t socket = 0;
    if (!sockets_) return true;
    {
        std::lock_guard lock(mutex_);
        if (ownedByBluetoothd_.contains(characteristic.get())) {
            log("bluez: Service Changed is bluetoothd's to send; not sent");
            return true;
        }
        auto found = notifying_.find(characteristic.get());
        // Nobody listens: there is nothing to hold back.
        if (found == notifying_.end()) return true;
        socket = found->second.socket;
    }
    // bluetoothd sends each value to every phone that listens: it has no way to address one.
    return sockets_->send(socket, value) != NotifySockets::SendResult::full;
}

// Requests

void BlueZPeripheralManager::readValue(const CharacteristicRef& characteristic, const std::string& device, std::size_t offset,
                                       sdbus::Result<std::vector<std::uint8_t>>&& result) {
    ATTRequest request;
    {
        std::lock_guard lock(mutex_);
        request = ATTRequest{centralFor(device), characteristic, offset, {}, nextToken_++};
        pending_.emplace(request.token, std::move(result));
    }
    link_->post([request](PeripheralManagerDelegate& delegate, PeripheralManager& manager) mutable { delegate.didReceiveRead(manager, request); });
}

void BlueZPeripheralManager::writeValue(const CharacteristicRef& characteristic, const std::string& device, std::size_t offset,
                                        std::vector<std::uint8_t> value, sdbus::Result<>&& result) {
    std::vector<ATTRequest> requests(1);
    {
        std::lock_guard lock(mutex_);
        requests[0] = ATTRequest{centralFor(device), characteristic, offset, std::move(value), nextToken_++};
        pending_.emplace(requests[0].token, std::move(result));
    }
    link_->post([requests](PeripheralManagerDelegate& delegate, PeripheralManager& manager) mutable { delegate.didReceiveWrite(manager, requests); });
}

void BlueZPeripheralManager::respond(const ATTRequest& request, ATTResult result) {
    std::optional<PendingReply> reply;
    {
        std::lock_guard lock(mutex_);
        auto found = pending_.find(request.token);
        if (found == pending_.end()) return;
        reply.emplace(std::move(found->second));
        pending_.erase(found);
    }
    if (auto* read = std::get_if<sdbus::Result<std::vector<std::uint8_t>>>(&*reply)) {
        if (result == ATTResult::success) read->returnResults(request.value);
        else read->returnError(errorFor(result));
    } else if (auto* write = std::get_if<sdbus::Result<>>(&*reply)) {
        if (result == ATTResult::success) write->returnResults();
        else write->returnError(errorFor(result));
    }
}

} // namespace velotrine
