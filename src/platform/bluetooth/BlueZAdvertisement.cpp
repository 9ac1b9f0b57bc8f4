// LEAdvertisement1: the advertising data as properties bluetoothd reads when we register it.
#include "platform/bluetooth/BlueZAdvertisement.h"

namespace velotrine {

namespace {
constexpr const char* advertisementInterface = "org.bluez.LEAdvertisement1";
}

BlueZAdvertisement::BlueZAdvertisement(sdbus::IConnection& connection, const AdvertisingData& data, std::function<void()> onRelease)
    : object_(sdbus::createObject(connection, path)) {
    std::vector<std::string> services;
    for (const auto& uuid : data.serviceUUIDs) services.push_back(uuid.fullText());
    object_->registerProperty("Type").onInterface(advertisementInterface).withGetter([] { return std::string("peripheral"); });
    object_->registerProperty("ServiceUUIDs").onInterface(advertisementInterface).withGetter([services] { return services; });
    object_->registerProperty("LocalName").onInterface(advertisementInterface).withGetter([name = data.localName] { return name; });
    object_->registerProperty("Appearance").onInterface(advertisementInterface).withGetter([] { return keyboardAppearance; });
    object_->registerProperty("Discoverable").onInterface(advertisementInterface).withGetter([] { return true; });
    object_->registerMethod("Release").onInterface(advertisementInterface).implementedAs([onRelease = std::move(onRelease)] { onRelease(); });
    object_->finishRegistration();
}

} // namespace velotrine
