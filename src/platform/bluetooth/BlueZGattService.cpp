// The D-Bus objects of one exported GATT service: GattService1, GattCharacteristic1 and GattDescriptor1.
#include "platform/bluetooth/BlueZGattService.h"

namespace velotrine {

namespace {

constexpr const char* serviceInterface = "org.bluez.GattService1";
constexpr const char* characteristicInterface = "org.bluez.GattCharacteristic1";
constexpr const char* descriptorInterface = "org.bluez.GattDescriptor1";

template <typename Value>
Value option(const BlueZGattService::Options& options, const std::string& name, Value fallback) {
    auto found = options.find(name);
    if (found == options.end() || !found->second.containsValueOfType<Value>()) return fallback;
    return found->second.get<Value>();
}

std::string deviceOption(const BlueZGattService::Options& options) {
    return option<sdbus::ObjectPath>(options, "device", sdbus::ObjectPath{});
}

std::size_t offsetOption(const BlueZGattService::Options& options) { return option<std::uint16_t>(options, "offset", 0); }

std::vector<std::uint8_t> fromOffset(const std::vector<std::uint8_t>& value, std::size_t offset) {
    if (offset > value.size()) throw sdbus::Error("org.bluez.Error.InvalidOffset", "offset beyond the value");
    return {value.begin() + static_cast<std::ptrdiff_t>(offset), value.end()};
}

} // namespace

std::vector<std::string> BlueZGattService::flagsOf(const GattCharacteristic& characteristic) {
    const bool readEncrypted = characteristic.has(GattPermission::readEncryptionRequired);
    const bool writeEncrypted = characteristic.has(GattPermission::writeEncryptionRequired);
    std::vector<std::string> out;
    if (characteristic.has(GattProperty::read)) out.push_back("read");
    if (characteristic.has(GattProperty::writeWithoutResponse)) out.push_back("write-without-response");
    if (characteristic.has(GattProperty::write)) out.push_back("write");
    if (characteristic.has(GattProperty::notify)) out.push_back("notify");
    if (characteristic.has(GattProperty::indicate)) out.push_back("indicate");
    if (readEncrypted && characteristic.has(GattProperty::read)) out.push_back("encrypt-read");
    if (writeEncrypted && (characteristic.has(GattProperty::write) || characteristic.has(GattProperty::writeWithoutResponse))) {
        out.push_back("encrypt-write");
    }
    if (readEncrypted && characteristic.has(GattProperty::notify)) out.push_back("encrypt-notify");
    if (readEncrypted && characteristic.has(GattProperty::indicate)) out.push_back("encrypt-indicate");
    return out;
}

BlueZGattService::BlueZGattService(sdbus::IConnection& connection, std::string root, std::shared_ptr<GattService> service, Handler& handler)
    : connection_(connection), root_(std::move(root)), service_(std::move(service)), handler_(handler) {
    manager_ = sdbus::createObject(connection_, root_);
    manager_->addObjectManager();

    const std::string servicePath = root_ + "/service0";
    auto object = sdbus::createObject(connection_, servicePath);
    object->registerProperty("UUID").onInterface(serviceInterface).withGetter([type = service_->type] { return type.fullText(); });
    object->registerProperty("Primary").onInterface(serviceInterface).withGetter([primary = service_->primary] { return primary; });
    object->registerProperty("Includes").onInterface(serviceInterface).withGetter([] { return std::vector<sdbus::ObjectPath>{}; });
    object->finishRegistration();
    objects_.push_back(std::move(object));

    for (std::size_t i = 0; i < service_->characteristics.size(); ++i) {
        exportCharacteristic(service_->characteristics[i], servicePath + "/char" + std::to_string(i), servicePath);
    }
}

BlueZGattService::~BlueZGattService() {
    // Children first, so the object manager never lists a half-removed tree.
    while (!objects_.empty()) objects_.pop_back();
    manager_.reset();
}

void BlueZGattService::refuseStrangers(const sdbus::IObject& object) const {
    const auto* message = object.getCurrentlyProcessedMessage();
    if (!message || !handler_.isFromBluetoothd(*message)) throw sdbus::Error("org.bluez.Error.NotAuthorized", "only bluetoothd may call here");
}

void BlueZGattService::exportCharacteristic(const std::shared_ptr<GattCharacteristic>& characteristic, const std::string& path,
                                            const std::string& servicePath) {
    auto object = sdbus::createObject(connection_, path);
    auto* self = object.get();
    object->registerProperty("UUID").onInterface(characteristicInterface).withGetter([characteristic] { return characteristic->type.fullText(); });
    object->registerProperty("Service").onInterface(characteristicInterface).withGetter([servicePath] { return sdbus::ObjectPath(servicePath); });
    object->registerProperty("Flags").onInterface(characteristicInterface).withGetter([characteristic] { return flagsOf(*characteristic); });
    if (characteristic->value) {
        object->registerProperty("Value").onInterface(characteristicInterface).withGetter([characteristic] { return *characteristic->value; });
    }
    if (characteristic->has(GattProperty::notify) || characteristic->has(GattProperty::indicate)) {
        // Its presence makes bluetoothd hand notifications through a socket (AcquireNotify), which
        // gives flow control: a full socket is a full transmit queue.
        object->registerProperty("NotifyAcquired").onInterface(characteristicInterface).withGetter([] { return false; });
        object->registerMethod("AcquireNotify")
            .onInterface(characteristicInterface)
            .withInputParamNames("options")
            .withOutputParamNames("fd", "mtu")
            .implementedAs([this, self, characteristic](sdbus::Result<sdbus::UnixFd, std::uint16_t>&& result, Options options) {
                refuseStrangers(*self);
                handler_.acquireNotify(characteristic, deviceOption(options), option<std::uint16_t>(options, "mtu", 23), std::move(result));
            });
    }
    object->registerMethod("ReadValue")
        .onInterface(characteristicInterface)
        .withInputParamNames("options")
        .withOutputParamNames("value")
        .implementedAs([this, self, characteristic](sdbus::Result<std::vector<std::uint8_t>>&& result, Options options) {
            refuseStrangers(*self);
            if (characteristic->value) result.returnResults(fromOffset(*characteristic->value, offsetOption(options)));
            else handler_.readValue(characteristic, deviceOption(options), offsetOption(options), std::move(result));
        });
    if (characteristic->has(GattProperty::write) || characteristic->has(GattProperty::writeWithoutResponse)) {
        object->registerMethod("WriteValue")
            .onInterface(characteristicInterface)
            .withInputParamNames("value", "options")
            .implementedAs([this, self, characteristic](sdbus::Result<>&& result, std::vector<std::uint8_t> value, Options options) {
                refuseStrangers(*self);
                handler_.writeValue(characteristic, deviceOption(options), offsetOption(options), std::move(value), std::move(result));
            });
    }
    object->finishRegistration();
    objects_.push_back(std::move(object));

    for (std::size_t i = 0; i < characteristic->descriptors.size(); ++i) {
        exportDescriptor(characteristic->descriptors[i], path + "/desc" + std::to_string(i), path);
    }
}

void BlueZGattService::exportDescriptor(const GattDescriptor& descriptor, const std::string& path, const std::string& characteristicPath) {
    auto object = sdbus::createObject(connection_, path);
    auto* self = object.get();
    object->registerProperty("UUID").onInterface(descriptorInterface).withGetter([type = descriptor.type] { return type.fullText(); });
    object->registerProperty("Characteristic").onInterface(descriptorInterface).withGetter([characteristicPath] {
        return sdbus::ObjectPath(characteristicPath);
    });
    object->registerProperty("Flags").onInterface(descriptorInterface).withGetter([] { return std::vector<std::string>{"read"}; });
    object->registerProperty("Value").onInterface(descriptorInterface).withGetter([value = descriptor.value] { return value; });
    object->registerMethod("ReadValue")
        .onInterface(descriptorInterface)
        .withInputParamNames("options")
        .withOutputParamNames("value")
        .implementedAs([this, self, value = descriptor.value](Options options) {
            refuseStrangers(*self);
            return fromOffset(value, offsetOption(options));
        });
    object->finishRegistration();
    objects_.push_back(std::move(object));
}

} // namespace velotrine
