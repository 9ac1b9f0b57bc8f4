// One external capture device as discovery reports it.
#pragma once

#include <string>

namespace velotrine {

struct CaptureDevice {
    std::string uniqueID;      // stable while the device stays plugged in
    std::string localizedName; // what people call it
    std::string modelID;       // an iPhone's screen carries "iOS" here
    bool connected = false;
    friend bool operator==(const CaptureDevice&, const CaptureDevice&) = default;
};

} // namespace velotrine
