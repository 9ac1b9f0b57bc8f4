// Attribute types and their text forms.
#include "platform/bluetooth/BluetoothUUID.h"

#include <fmt/format.h>

#include "util/Utf8.h"

namespace velotrine {

std::optional<BluetoothUUID> BluetoothUUID::parse(std::string_view text) {
    if (text.size() == 4) {
        std::uint16_t value = 0;
        for (char c : text) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return std::nullopt;
            value = static_cast<std::uint16_t>(value * 16 + digit);
        }
        return BluetoothUUID(value);
    }
    if (auto full = UUID::parse(text)) return BluetoothUUID(*full);
    return std::nullopt;
}

std::optional<std::uint16_t> BluetoothUUID::assignedNumber() const {
    const auto assigned = static_cast<std::uint16_t>((value_.bytes[2] << 8) | value_.bytes[3]);
    if (value_.bytes[0] == 0 && value_.bytes[1] == 0 && base(assigned) == value_) return assigned;
    return std::nullopt;
}

std::string BluetoothUUID::text() const {
    if (auto assigned = assignedNumber()) return fmt::format("{:04X}", *assigned);
    return value_.text();
}

std::string BluetoothUUID::fullText() const { return Utf8::lowercased(value_.text()); }

} // namespace velotrine
