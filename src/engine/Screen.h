// One phone screen captured over USB: keeps the newest frame and makes screenshots and thumbnails of it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/Image.h"
#include "platform/video/CaptureDevices.h"
#include "platform/video/CaptureFrame.h"
#include "util/Clock.h"

namespace velotrine {

class Screen {
public:
    struct CaptureError {
        std::string description;
    };

    // Starts capturing the device. Throws CaptureError when the capture cannot be set up, or
    // std::runtime_error with the platform's text when the device refuses to open.
    Screen(CaptureDevices& devices, const CaptureDevice& device, const Clock& clock = SystemClock::shared());
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }

    void stop();
    // The newest frame as it arrived, its picture not made yet; nothing before the first frame.
    SharedFrame newest() const;
    // The newest frame's picture, converted on this first read of the frame; nothing before the
    // first frame or after a frame without a picture.
    SharedImage frame() const;
    // The picture of the first frame to have arrived at `since` or later, waiting for one until
    // `until` on the screen's clock; nothing when none came in time or it holds no picture.
    SharedImage frameSince(Clock::TimePoint since, Clock::TimePoint until) const;
    // Whether a frame's picture will do.
    using Accepts = std::function<bool(const Image&)>;
    // The picture of the first frame to have arrived at `since` or later that `accepts` takes,
    // each looked at as it comes, until `anyFrom`; from then on any frame as frameSince(anyFrom,
    // until) gives it.
    SharedImage frameWhere(Clock::TimePoint since, const Accepts& accepts, Clock::TimePoint anyFrom,
                           Clock::TimePoint until) const;
    // The newest frame's size, known without converting it.
    std::optional<std::pair<double, double>> size() const;
    // Seconds since the newest frame arrived.
    std::optional<double> frameAge() const;
    // The newest frame scaled by the screenshot rule and encoded as PNG, or as JPEG at quality 0.8.
    std::optional<std::string> snapshot(bool png, std::optional<int> maxWidth, std::optional<int> maxEdge) const;
    // The pixels a snapshot of `frame` encodes: the frame itself when the rule keeps its size,
    // else a scaled copy; nothing for no frame.
    static SharedImage picture(const SharedImage& frame, std::optional<int> maxWidth, std::optional<int> maxEdge);
    // A picture encoded as a snapshot is.
    static std::optional<std::string> encoded(const Image& picture, bool png);
    // The newest frame stretched to exactly width × height grey bytes, rows top first.
    std::optional<std::vector<std::uint8_t>> thumbnail(int width, int height) const;

    // Where the capture hands each frame.
    void captureOutput(SharedFrame frame);

private:
    std::string id_;
    std::string name_;
    const Clock& clock_;
    mutable std::mutex frameMutex_; // guards the three below, held only to swap a pointer
    mutable std::condition_variable arrived_;
    SharedFrame latest_;
    std::optional<Clock::TimePoint> latestAt_;
    std::uint64_t arrivals_ = 0; // frames so far, so that a reader knows which it has looked at
    std::unique_ptr<CaptureSession> session_;
};

} // namespace velotrine
