// Discovery of external capture devices, their plug events, camera authorisation and capture sessions.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/video/CaptureDevice.h"
#include "platform/video/CaptureSession.h"

namespace velotrine {

class CaptureDevices {
public:
    enum class Authorization { notDetermined, restricted, denied, authorized };
    enum class Event { connected, disconnected };
    using EventHandler = std::function<void(Event)>;

    // The process's backend: simulated when VELOTRINE_PLATFORM is "sim", else the system's.
    // Created on first use, never destroyed.
    static CaptureDevices& shared();

    virtual ~CaptureDevices() = default;

    // Lets screen-capture devices show up in discovery (a no-op where the system has no such switch).
    virtual void allowScreenCaptureDevices() = 0;
    // The external video devices now, in the order the system lists them.
    virtual std::vector<CaptureDevice> externalDevices() = 0;
    // Adds a handler for plug events; it runs on the thread that noticed the event. Never removed.
    virtual void observe(EventHandler handler) = 0;
    virtual Authorization authorization() = 0;
    // Asks for camera access (only while undetermined does anyone get asked); `answer` runs once,
    // on any thread, possibly before this returns.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // Starts capturing the device with its frames handed to `handler`. Throws CaptureSetupError.
    virtual std::unique_ptr<CaptureSession> open(const CaptureDevice& device, CaptureSession::FrameHandler handler) = 0;
};

} // namespace velotrine
