// Nothing here ever asks the owner: Linux has no permission prompts for these, only access rights.
// The backends below are the simulated ones under VELOTRINE_PLATFORM=sim.
#include "platform/system/LinuxPermissions.h"

#include "log/Log.h"
#include "platform/bluetooth/PlatformBluetooth.h"
#include "platform/video/CaptureDevices.h"
#include "platform/windows/WindowList.h"
#include "platform/windows/X11Connection.h"
#include "platform/sim/Simulation.h"

namespace velotrine {

Permissions& Permissions::shared() {
    static auto* permissions = new LinuxPermissions();
    return *permissions;
}

Permissions::Status LinuxPermissions::bluetooth() {
    const auto authorization = platformBluetoothAuthorization();
    if (!authorization) return Status::unknown;
    switch (*authorization) {
    case BluetoothAuthorization::notDetermined: return Status::notDetermined;
    case BluetoothAuthorization::restricted: return Status::restricted;
    case BluetoothAuthorization::denied: return Status::denied;
    case BluetoothAuthorization::allowedAlways: return Status::granted;
    }
    return Status::unknown;
}

Permissions::Status LinuxPermissions::camera() {
    switch (CaptureDevices::shared().authorization()) {
    case CaptureDevices::Authorization::notDetermined: return Status::notDetermined;
    case CaptureDevices::Authorization::restricted: return Status::restricted;
    case CaptureDevices::Authorization::authorized: return Status::granted;
    case CaptureDevices::Authorization::denied: break;
    }
    if (!cameraDenialLogged_.exchange(true))
        log("camera: this user may not open the video devices (/dev/video*); add the user to the video group "
            "(sudo adduser $USER video) and log in again");
    return Status::denied;
}

Permissions::Status LinuxPermissions::screenRecording() {
    if (WindowList::shared().screenCaptureAllowed()) return Status::granted;
    if (Simulation::enabled()) return Status::denied;
    // Not allowed: either the X server lacks Composite or DAMAGE, or there is no X server at all.
    return X11Connection().ok() ? Status::denied : Status::unknown;
}

void LinuxPermissions::requestCamera(std::function<void(bool granted)> answer) {
    CaptureDevices::shared().requestAccess(std::move(answer));
}

bool LinuxPermissions::requestScreenRecording() { return WindowList::shared().requestScreenCapture(); }

} // namespace velotrine
