// Agent1: every pairing goes through the consent; codes to type are refused, as this keyboard has
// none to enter.
#include "platform/bluetooth/BlueZAgent.h"

#include "log/Log.h"

namespace velotrine {

namespace {

constexpr const char* agentInterface = "org.bluez.Agent1";

sdbus::Error rejected(const std::string& why) { return sdbus::Error("org.bluez.Error.Rejected", why); }

} // namespace

BlueZAgent::BlueZAgent(sdbus::IConnection& connection, Peers peers, PairingWindow& window, PairingGate& gate)
    : peers_(std::move(peers)), consent_(window, gate), object_(sdbus::createObject(connection, path)) {
    auto noCode = [this](sdbus::ObjectPath) -> std::string {
        refuseStrangers();
        throw rejected("this keyboard has no code to enter");
    };
    object_->registerMethod("Release").onInterface(agentInterface).implementedAs([] {});
    object_->registerMethod("Cancel").onInterface(agentInterface).implementedAs([this] {
        refuseStrangers();
        consent_.cancelAll();
    });
    object_->registerMethod("RequestAuthorization").onInterface(agentInterface).implementedAs([this](sdbus::Result<>&& result, sdbus::ObjectPath device) {
        refuseStrangers();
        askToPair(std::move(result), device, std::nullopt);
    });
    object_->registerMethod("RequestConfirmation")
        .onInterface(agentInterface)
        .implementedAs([this](sdbus::Result<>&& result, sdbus::ObjectPath device, std::uint32_t passkey) {
            refuseStrangers();
            askToPair(std::move(result), device, passkey);
        });
    object_->registerMethod("AuthorizeService").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath device, std::string uuid) {
        refuseStrangers();
        authorizeService(device, uuid);
    });
    object_->registerMethod("RequestPinCode").onInterface(agentInterface).implementedAs(noCode);
    object_->registerMethod("RequestPasskey").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath) -> std::uint32_t {
        refuseStrangers();
        throw rejected("this keyboard has no code to enter");
    });
    object_->registerMethod("DisplayPinCode").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath, std::string) { refuseStrangers(); });
    object_->registerMethod("DisplayPasskey").onInterface(agentInterface).implementedAs([this](sdbus::ObjectPath, std::uint32_t, std::uint16_t) {
        refuseStrangers();
    });
    object_->finishRegistration();
}

void BlueZAgent::refuseStrangers() const {
    const auto* message = object_->getCurrentlyProcessedMessage();
    if (!message || !peers_.isFromBluetoothd(*message)) throw rejected("only bluetoothd may call here");
}

void BlueZAgent::askToPair(sdbus::Result<>&& result, const std::string& devicePath, std::optional<std::uint32_t> passkey) {
    const auto facts = peers_.device(devicePath);
    auto pending = std::make_shared<sdbus::Result<>>(std::move(result));
    consent_.request({facts.name, facts.address, passkey}, [pending](PairingConsent::Outcome outcome) {
        switch (outcome) {
        case PairingConsent::Outcome::accepted: return pending->returnResults();
        case PairingConsent::Outcome::canceled: return pending->returnError(sdbus::Error("org.bluez.Error.Canceled", "canceled"));
        default: return pending->returnError(rejected("the owner did not allow this device to pair"));
        }
    });
}

void BlueZAgent::authorizeService(const std::string& devicePath, const std::string& uuid) const {
    const auto facts = peers_.device(devicePath);
    if (facts.bonded) return;
    log("bluetooth: service " + uuid + " refused to " + facts.address + ", which has not paired");
    throw rejected("pair first");
}

} // namespace velotrine
