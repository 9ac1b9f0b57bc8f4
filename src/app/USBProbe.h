// The iPhones plugged into this computer over USB, whether or not they share their screen yet.
#pragma once

#include <string>
#include <vector>

#include "platform/system/USBDevices.h"

namespace velotrine::USBProbe {

// Apple's USB vendor number (hexadecimal 05AC).
inline constexpr int appleVendor = 1452;

// The product names of the Apple devices whose name contains "iPhone" in any case, in order.
std::vector<std::string> iPhonesIn(const std::vector<USBDevice>& devices);
// The same for the devices plugged in now; it reads the system's device list, so it runs off the main thread.
std::vector<std::string> iPhonesPluggedIn();

} // namespace velotrine::USBProbe
