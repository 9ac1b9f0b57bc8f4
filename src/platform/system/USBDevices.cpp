// One sysfs folder per device and per interface; only devices carry idVendor.
#include "platform/system/USBDevices.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "util/Files.h"

namespace velotrine::USBDevices {

namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::optional<int> hexNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

std::vector<USBDevice> plugged(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path().string());
    std::sort(entries.begin(), entries.end());

    std::vector<USBDevice> devices;
    for (const auto& entry : entries) {
        const auto vendorText = Files::read(entry + "/idVendor");
        if (!vendorText) continue;
        const auto product = Files::read(entry + "/product");
        devices.push_back({hexNumber(firstLine(*vendorText)), product ? firstLine(*product) : ""});
    }
    return devices;
}

} // namespace velotrine::USBDevices
