// Which capture devices are iPhone screens: the one rule of the USB tools and the screen registry.
#pragma once

#include <vector>

#include "platform/video/CaptureDevices.h"

namespace velotrine {

// The connected external devices whose model ID contains "iOS" (case-sensitive), in discovery order.
std::vector<CaptureDevice> iPhoneCaptureDevices(CaptureDevices& devices);

} // namespace velotrine
