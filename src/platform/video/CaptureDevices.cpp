// Picks the capture backend of the process once.
#include "platform/video/CaptureDevices.h"

#include "platform/sim/SimCaptureDevices.h"
#include "platform/sim/Simulation.h"
#include "platform/video/V4L2CaptureDevices.h"

namespace velotrine {

CaptureDevices& CaptureDevices::shared() {
    static CaptureDevices* devices = Simulation::enabled() ? static_cast<CaptureDevices*>(&SimCaptureDevices::shared())
                                                           : new V4L2CaptureDevices();
    return *devices;
}

} // namespace velotrine
