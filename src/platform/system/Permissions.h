// This program's permissions for Bluetooth, the camera (video capture devices) and screen recording.
#pragma once

#include <functional>

namespace velotrine {

class Permissions {
public:
    enum class Status { notDetermined, restricted, denied, granted, unknown };

    virtual ~Permissions() = default;

    // The system's, or the simulated phone's under VELOTRINE_PLATFORM=sim. Created on first use.
    static Permissions& shared();

    // As the system reports them now; none of these asks the owner.
    virtual Status bluetooth() = 0;
    virtual Status camera() = 0;
    virtual Status screenRecording() = 0;
    // Asks for camera access where the system asks; `answer` runs once, on any thread.
    virtual void requestCamera(std::function<void(bool granted)> answer) = 0;
    // Asks for screen recording where the system asks; whether it is allowed afterwards.
    virtual bool requestScreenRecording() = 0;
};

} // namespace velotrine
