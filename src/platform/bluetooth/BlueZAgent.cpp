// Agent1: accepts the pairing a phone asks for, which needs no code on either side.
#include "platform/bluetooth/BlueZAgent.h"

#include "log/Log.h"

namespace velotrine {

namespace {
constexpr const char* agentInterface = "org.bluez.Agent1";
}

BlueZAgent::BlueZAgent(sdbus::IConnection& connection, std::function<bool(const sdbus::Message&)> isFromBluetoothd)
    : isFromBluetoothd_(std::move(isFromBluetoothd)), object_(sdbus::createObject(connection, path)) {
    auto accept = [this](const std::string& what) {
        return [this, what](sdbus::ObjectPath device) {
            refuseStrangers();
            log("bluez: accepting " + what + " from " + device);
        };
    };
    auto rejectCode = [this](sdbus::ObjectPath) -> std::string {
        refuseStrangers();
        throw sdbus::Error("org.bluez.Error.Rejected", "this keyboard has no code to enter");
    };
    object_->registerMethod("Release").onInterface(agentInterface).implementedAs([] {});
    object_->registerMethod("Cancel").onInterface(agentInterface).implementedAs([] {});
    object_->registerMethod("RequestAuthorization").onInterface(agentInterface).implementedAs(accept("pairing"));
    object_->registerMethod("RequestConfirmation").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath device, std::uint32_t) {
        refuseStrangers();
        log("bluez: accepting pairing from " + device);
    });
    object_->registerMethod("AuthorizeService").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath device, std::string uuid) {
        refuseStrangers();
        log("bluez: accepting service " + uuid + " for " + device);
    });
    object_->registerMethod("RequestPinCode").onInterface(agentInterface).implementedAs(rejectCode);
    object_->registerMethod("RequestPasskey").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath) -> std::uint32_t {
        refuseStrangers();
        throw sdbus::Error("org.bluez.Error.Rejected", "this keyboard has no code to enter");
    });
    object_->registerMethod("DisplayPinCode").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath, std::string) { refuseStrangers(); });
    object_->registerMethod("DisplayPasskey").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath, std::uint32_t, std::uint16_t) {
        refuseStrangers();
    });
    object_->finishRegistration();
}

void BlueZAgent::refuseStrangers() const {
    const auto* message = object_->getCurrentlyProcessedMessage();
    if (!message || !isFromBluetoothd_(*message)) throw sdbus::Error("org.bluez.Error.Rejected", "only bluetoothd may call here");
}

} // namespace velotrine
