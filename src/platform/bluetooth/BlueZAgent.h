// The pairing agent bluetoothd asks when a phone pairs: no display, no keyboard, so Just Works.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <sdbus-c++/sdbus-c++.h>

namespace velotrine {

class BlueZAgent {
public:
    static constexpr const char* path = "/com/velotrine/agent";
    static constexpr const char* capability = "NoInputNoOutput";

    // `isFromBluetoothd` decides who may call; every other caller is refused.
    BlueZAgent(sdbus::IConnection& connection, std::function<bool(const sdbus::Message&)> isFromBluetoothd);

private:
    void refuseStrangers() const;

    std::function<bool(const sdbus::Message&)> isFromBluetoothd_;
    std::unique_ptr<sdbus::IObject> object_;
};

} // namespace velotrine
