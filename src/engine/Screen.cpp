// A USB screen: its capture session, the newest frame and the pictures made from it.
#include "engine/Screen.h"

#include <stdexcept>

#include "engine/SnapshotSize.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"

namespace velotrine {

Screen::Screen(CaptureDevices& devices, const CaptureDevice& device, const Clock& clock)
    : id_(device.uniqueID), name_(device.localizedName), clock_(clock) {
    try {
        session_ = devices.open(device, [this](SharedFrame frame) { captureOutput(std::move(frame)); });
    } catch (const CaptureSetupError& error) {
        switch (error.step) {
        case CaptureSetupError::Step::input: throw CaptureError{"cannot capture " + name_};
        case CaptureSetupError::Step::output: throw CaptureError{"cannot read frames from " + name_};
        case CaptureSetupError::Step::refused: throw std::runtime_error(error.platformText);
        }
        throw;
    }
}

Screen::~Screen() { stop(); }

void Screen::stop() {
    if (session_) session_->stop();
}

void Screen::captureOutput(SharedFrame frame) {
    const auto now = clock_.now();
    {
        std::lock_guard guard(frameMutex_);
        latest_ = std::move(frame);
        latestAt_ = now;
    }
    arrived_.notify_all();
}

SharedImage Screen::frameSince(Clock::TimePoint since, Clock::TimePoint until) const {
    SharedFrame fresh;
    {
        std::unique_lock lock(frameMutex_);
        // One bounded wait: a test's virtual clock does not move while it waits.
        const auto left = std::chrono::duration_cast<std::chrono::steady_clock::duration>(until - clock_.now());
        if (!arrived_.wait_for(lock, std::max(left, left.zero()), [&] { return latestAt_ && *latestAt_ >= since; })) return nullptr;
        fresh = latest_;
    }
    return fresh ? fresh->picture() : nullptr;
}

SharedFrame Screen::latest() const {
    std::lock_guard guard(frameMutex_);
    return latest_;
}

SharedImage Screen::frame() const {
    SharedFrame newest = latest();
    return newest ? newest->picture() : nullptr;
}

std::optional<std::pair<double, double>> Screen::size() const {
    SharedFrame newest = latest();
    if (!newest) return std::nullopt;
    return std::pair<double, double>(newest->width(), newest->height());
}

std::optional<double> Screen::frameAge() const {
    std::optional<Clock::TimePoint> at;
    {
        std::lock_guard guard(frameMutex_);
        at = latestAt_;
    }
    if (!at) return std::nullopt;
    return Seconds(clock_.now() - *at).count();
}

std::optional<std::string> Screen::snapshot(bool png, std::optional<int> maxWidth, std::optional<int> maxEdge) const {
    SharedImage image = picture(frame(), maxWidth, maxEdge);
    if (!image) return std::nullopt;
    return encoded(*image, png);
}

SharedImage Screen::picture(const SharedImage& frame, std::optional<int> maxWidth, std::optional<int> maxEdge) {
    if (!frame || frame->empty()) return nullptr;
    const PixelSize size = snapshotSize(maxWidth, maxEdge, frame->width, frame->height);
    if (size.width == frame->width && size.height == frame->height) return frame;
    Image scaled = ImageScaler::scaled(*frame, size.width, size.height);
    if (scaled.empty()) return nullptr;
    return std::make_shared<const Image>(std::move(scaled));
}

std::optional<std::string> Screen::encoded(const Image& picture, bool png) {
    return png ? ImageCodec::encodePNG(picture) : ImageCodec::encodeJPEG(picture);
}

std::optional<std::vector<std::uint8_t>> Screen::thumbnail(int width, int height) const {
    SharedImage image = frame();
    if (!image || image->empty() || width < 1 || height < 1) return std::nullopt;
    return ImageScaler::grey(*image, width, height);
}

} // namespace velotrine
