// The Linux capture backend: Video4Linux2 nodes under /dev, udev plug events, mmap streaming.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/CaptureDevices.h"

namespace velotrine {

class V4L2CaptureDevices final : public CaptureDevices {
public:
    // `folder` is where the video nodes live ("/dev"; tests point it elsewhere).
    explicit V4L2CaptureDevices(std::string folder = "/dev");
    ~V4L2CaptureDevices() override;

    // There is no switch for screen-capture devices on Linux: every video node is listed.
    void allowScreenCaptureDevices() override {}
    std::vector<CaptureDevice> externalDevices() override;
    void observe(EventHandler handler) override;
    Authorization authorization() override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<CaptureSession> open(const CaptureDevice& device, CaptureSession::FrameHandler handler) override;

private:
    struct Node {
        std::string path;
        CaptureDevice device;
    };
    std::vector<std::string> nodePaths() const;
    std::vector<Node> captureNodes() const;
    void watchPlugEvents();

    std::string folder_;
    std::mutex mutex_;
    std::vector<EventHandler> handlers_;
    std::thread watcher_;
    int stopPipe_[2] = {-1, -1};
};

} // namespace velotrine
