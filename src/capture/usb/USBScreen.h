// A phone's screen captured over USB: the capture runs from creation to the end of the process.
#pragma once

#include <memory>
#include <mutex>

#include "capture/usb/FrameSource.h"
#include "platform/video/CaptureDevices.h"
#include "util/Clock.h"

namespace velotrine {

class USBScreen final : public FrameSource {
public:
    // Why the capture could not be set up, worded for the person at the terminal.
    struct Error {
        std::string description;
    };

    // Starts capturing `device`; throws Error when the capture cannot be set up.
    USBScreen(CaptureDevices& devices, CaptureDevice device, const Clock& clock = SystemClock::shared());

    std::string name() const override { return device_.localizedName; }
    std::string id() const override { return device_.uniqueID; }
    // Only the newest frame is kept; late frames are dropped by the capture itself. A frame is
    // converted when this first reads it.
    std::optional<SourceFrame> latest() override;

private:
    struct Newest {
        std::mutex mutex;
        SharedFrame buffer;
        Clock::TimePoint at;
    };

    const CaptureDevice device_;
    const Clock& clock_;
    // Shared with the capture's frame handler, which may outlive a half-built screen.
    std::shared_ptr<Newest> newest_ = std::make_shared<Newest>();
    std::unique_ptr<CaptureSession> session_;
};

} // namespace velotrine
