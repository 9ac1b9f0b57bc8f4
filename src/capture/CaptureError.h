// Why a window capture could not start, in words shown to the owner unchanged.
#pragma once

#include <string>

namespace velotrine {

struct CaptureError {
    std::string description;
};

} // namespace velotrine
