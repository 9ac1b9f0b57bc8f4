// Names compared without regard to case: "IPHONE" and "iPhone" are the same phone.
#include "app/USBProbe.h"

#include "util/Utf8.h"

namespace velotrine::USBProbe {

std::vector<std::string> iPhonesIn(const std::vector<USBDevice>& devices) {
    std::vector<std::string> names;
    for (const auto& device : devices) {
        if (device.vendor == appleVendor && Utf8::lowercased(device.product).find("iphone") != std::string::npos)
            names.push_back(device.product);
    }
    return names;
}

std::vector<std::string> iPhonesPluggedIn() { return iPhonesIn(USBDevices::plugged()); }

} // namespace velotrine::USBProbe
