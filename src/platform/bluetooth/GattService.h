// The objects of a GATT database: services, their characteristics and descriptors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bluetooth/BluetoothUUID.h"

namespace velotrine {

using AttributeValue = std::vector<std::uint8_t>;

// What a peer may do with a characteristic (bit values as in the attribute protocol).
enum class GattProperty : std::uint8_t {
    read = 0x02,
    writeWithoutResponse = 0x04,
    write = 0x08,
    notify = 0x10,
    indicate = 0x20,
};

// Who may read or write the value: anyone, or only a peer over an encrypted (paired) link.
enum class GattPermission : std::uint8_t {
    readable = 0x01,
    writeable = 0x02,
    readEncryptionRequired = 0x04,
    writeEncryptionRequired = 0x08,
};

// The bits of a list of properties or of permissions.
template <typename Flag>
constexpr std::uint8_t gattBits(std::initializer_list<Flag> list) {
    std::uint8_t out = 0;
    for (auto flag : list) out = static_cast<std::uint8_t>(out | static_cast<std::uint8_t>(flag));
    return out;
}

struct GattDescriptor {
    BluetoothUUID type;
    AttributeValue value;
};

// Identity matters: a subscription names one characteristic object, and a database built anew
// holds new objects even where the types repeat.
struct GattCharacteristic {
    BluetoothUUID type;
    std::uint8_t properties = 0;  // GattProperty bits
    std::uint8_t permissions = 0; // GattPermission bits
    // A fixed value is served by the platform; without one, reads go to the delegate.
    std::optional<AttributeValue> value;
    std::vector<GattDescriptor> descriptors;

    bool has(GattProperty property) const { return (properties & static_cast<std::uint8_t>(property)) != 0; }
    bool has(GattPermission permission) const { return (permissions & static_cast<std::uint8_t>(permission)) != 0; }
};

struct GattService {
    BluetoothUUID type;
    bool primary = true;
    std::vector<std::shared_ptr<GattCharacteristic>> characteristics;
};

} // namespace velotrine
