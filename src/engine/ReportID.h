// The four HID report IDs of the device the phone sees.
#pragma once

#include <cstdint>
#include <optional>

namespace velotrine {

enum class ReportID : std::uint8_t {
    keyboard = 1,
    absolutePointer = 2,
    relativeMouse = 3,
    consumer = 4,
};

// The report ID with this raw byte, or nothing for 0 and 5 to 255.
constexpr std::optional<ReportID> reportID(std::uint8_t rawValue) {
    if (rawValue >= 1 && rawValue <= 4) return static_cast<ReportID>(rawValue);
    return std::nullopt;
}

constexpr std::uint8_t rawValue(ReportID id) { return static_cast<std::uint8_t>(id); }

} // namespace velotrine
