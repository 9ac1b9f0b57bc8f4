// Filtering discovery down to iPhone screens.
#include "platform/video/IPhoneCaptureDevices.h"

namespace velotrine {

std::vector<CaptureDevice> iPhoneCaptureDevices(CaptureDevices& devices) {
    std::vector<CaptureDevice> kept;
    for (CaptureDevice& device : devices.externalDevices())
        if (device.modelID.find("iOS") != std::string::npos && device.connected) kept.push_back(std::move(device));
    return kept;
}

} // namespace velotrine
