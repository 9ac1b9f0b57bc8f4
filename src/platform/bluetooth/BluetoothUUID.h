// An attribute type of the Bluetooth LE attribute protocol: a 16-bit assigned number or a full UUID.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/UUID.h"

namespace velotrine {

class BluetoothUUID {
public:
    // A 16-bit assigned number on the Bluetooth base UUID 0000xxxx-0000-1000-8000-00805F9B34FB.
    constexpr explicit BluetoothUUID(std::uint16_t assigned) : value_(base(assigned)) {}
    explicit BluetoothUUID(const UUID& full) : value_(full) {}

    // "2A4D" (four hexadecimal digits) or the 36-character text, in either case.
    static std::optional<BluetoothUUID> parse(std::string_view text);

    // Four upper-case digits for an assigned number on the base UUID, else the full upper-case text:
    // the form that appears in log lines.
    std::string text() const;
    // Always the full lower-case text, as BlueZ writes UUIDs on D-Bus.
    std::string fullText() const;
    const UUID& uuid() const { return value_; }

    friend bool operator==(const BluetoothUUID&, const BluetoothUUID&) = default;
    friend auto operator<=>(const BluetoothUUID&, const BluetoothUUID&) = default;

private:
    static constexpr UUID base(std::uint16_t assigned) {
        return UUID{std::array<std::uint8_t, 16>{0x00, 0x00, static_cast<std::uint8_t>(assigned >> 8), static_cast<std::uint8_t>(assigned & 0xFF),
                                0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB}};
    }
    std::optional<std::uint16_t> assignedNumber() const;

    UUID value_;
};

} // namespace velotrine
