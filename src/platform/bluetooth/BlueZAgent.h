// The pairing agent bluetoothd asks when a device pairs: a display with yes and no, so that
// bluetoothd asks before every pairing instead of letting Just Works through by itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/bluetooth/PairingConsent.h"

namespace velotrine {

class BlueZAgent {
public:
    static constexpr const char* path = "/com/velotrine/agent";
    static constexpr const char* capability = "DisplayYesNo";

    // What the agent needs to know of a device object of bluetoothd's.
    struct DeviceFacts {
        std::string name;
        std::string address;
        bool bonded = false;
    };
    struct Peers {
        // Decides who may call; every other caller is refused.
        std::function<bool(const sdbus::Message&)> isFromBluetoothd;
        std::function<DeviceFacts(const std::string& devicePath)> device;
    };

    BlueZAgent(sdbus::IConnection& connection, Peers peers, PairingWindow& window, PairingGate& gate);

private:
    void refuseStrangers() const;
    // A pairing bluetoothd asks us to allow, answered once the consent has decided.
    void askToPair(sdbus::Result<>&& result, const std::string& devicePath, std::optional<std::uint32_t> passkey);
    // Services of a bonded device only: another device must pair first, and that is asked above.
    void authorizeService(const std::string& devicePath, const std::string& uuid) const;

    Peers peers_;
    PairingConsent consent_;
    std::unique_ptr<sdbus::IObject> object_;
};

} // namespace velotrine
