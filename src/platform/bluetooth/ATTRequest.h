// A read or write request of a central, and the attribute protocol results it can be answered with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bluetooth/Central.h"
#include "platform/bluetooth/GattService.h"

namespace velotrine {

enum class ATTResult : std::uint8_t {
    success = 0x00,
    invalidOffset = 0x07,
    attributeNotFound = 0x0A,
};

struct ATTRequest {
    Central central;
    std::shared_ptr<GattCharacteristic> characteristic;
    std::size_t offset = 0;
    // For a write, the bytes written; for a read, the answer the delegate fills in.
    AttributeValue value;
    // Which pending request of the backend this is; the delegate hands it back with the answer.
    std::uint64_t token = 0;
};

} // namespace velotrine
