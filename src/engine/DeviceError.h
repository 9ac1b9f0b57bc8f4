// A failure of the phone registry or the route table, carrying the whole text the client is shown.
#pragma once

#include <string>

namespace velotrine {

struct DeviceError {
    std::string description;
};

} // namespace velotrine
