// The USB devices plugged into this computer, as the kernel lists them under /sys/bus/usb/devices.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

struct USBDevice {
    std::optional<int> vendor; // idVendor; nothing when missing or not a number
    std::string product;       // the product name; empty when the device gives none
};

namespace USBDevices {

inline constexpr const char* sysfsFolder = "/sys/bus/usb/devices";

// Every device (not its interfaces) in the folder, in name order; empty when it cannot be read.
std::vector<USBDevice> plugged(const std::string& folder = sysfsFolder);

} // namespace USBDevices

} // namespace velotrine
