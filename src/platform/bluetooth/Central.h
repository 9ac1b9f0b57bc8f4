// A connected Bluetooth LE central (a phone), known to the peripheral by a stable identifier.
#pragma once

#include "util/UUID.h"

namespace velotrine {

struct Central {
    UUID identifier;
    friend bool operator==(const Central&, const Central&) = default;
};

} // namespace velotrine
