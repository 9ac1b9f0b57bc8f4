// The advertisement bluetoothd broadcasts for us: a connectable peripheral with the HID service and a keyboard's appearance.
#pragma once

#include <functional>
#include <memory>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

class BlueZAdvertisement {
public:
    static constexpr const char* path = "/com/velotrine/advertisement";
    static constexpr std::uint16_t keyboardAppearance = 0x03C1;

    // `onRelease` runs on the D-Bus thread when bluetoothd drops the advertisement by itself.
    BlueZAdvertisement(sdbus::IConnection& connection, const AdvertisingData& data, std::function<void()> onRelease);

private:
    std::unique_ptr<sdbus::IObject> object_;
};

} // namespace velotrine
