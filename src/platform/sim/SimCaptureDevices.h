// Simulated capture devices: plugged and unplugged by code, showing whatever pictures they are given.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/CaptureDevices.h"

namespace velotrine {

class SimCaptureDevices final : public CaptureDevices {
public:
    // The backend that CaptureDevices::shared() gives under the simulated platform.
    static SimCaptureDevices& shared();

    // Adds the device (or updates the one with its unique ID) and reports it connected.
    void plug(const CaptureDevice& device);
    // Removes the device and reports it gone; its open sessions see no more frames.
    void unplug(const std::string& uniqueID);
    // Hands `frame` to every running session of the device, on the caller's thread. A session
    // still busy with an earlier frame drops this one, as a capture drops late frames.
    void show(const std::string& uniqueID, SharedFrame frame);
    // What the next open() of the device throws instead of capturing (nothing: captures again).
    void failNextOpens(const std::string& uniqueID, std::optional<CaptureSetupError> error);
    void setAuthorization(Authorization authorization);
    // Running sessions of the device (tests check that a screen's capture survives a refresh).
    int openSessions(const std::string& uniqueID);

    void allowScreenCaptureDevices() override {}
    std::vector<CaptureDevice> externalDevices() override;
    void observe(EventHandler handler) override;
    Authorization authorization() override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<CaptureSession> open(const CaptureDevice& device, CaptureSession::FrameHandler handler) override;

private:
    class Session;
    void post(Event event);
    std::vector<std::shared_ptr<Session>> sessionsOf(const std::string& uniqueID);

    std::mutex mutex_;
    std::vector<CaptureDevice> devices_;
    std::map<std::string, CaptureSetupError> failures_;
    std::multimap<std::string, std::weak_ptr<Session>> sessions_;
    std::map<std::string, SharedFrame> lastFrames_;
    std::vector<EventHandler> handlers_;
    Authorization authorization_ = Authorization::authorized;
};

} // namespace velotrine
