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
        ++arrivals_;
    }
    arrived_.notify_all();
}

SharedImage Screen::frameSince(Clock::TimePoint since, Clock::TimePoint until) const {
    return frameWhere(since, nullptr, since, until);
}

SharedImage Screen::frameWhere(Clock::TimePoint since, const Accepts& accepts, Clock::TimePoint anyFrom,
                               Clock::TimePoint until) const {
    // The waits end at moments of the steady clock fixed now: a test's virtual clock does not move
    // while it waits.
    const auto start = std::chrono::steady_clock::now();
    const Clock::TimePoint now = clock_.now();
    const auto steady = [&](Clock::TimePoint at) {
        return start + std::max(std::chrono::duration_cast<std::chrono::steady_clock::duration>(at - now),
                                std::chrono::steady_clock::duration::zero());
    };
    const auto lookUntil = steady(anyFrom);
    const auto giveUpAt = steady(until);
    std::unique_lock lock(frameMutex_);
    const auto fresh = [&](Clock::TimePoint from) { return latestAt_ && *latestAt_ >= from; };
    std::uint64_t seen = 0;
    while (accepts && arrived_.wait_until(lock, lookUntil, [&] { return arrivals_ > seen && fresh(since); })) {
        seen = arrivals_;
        const SharedFrame candidate = latest_;
        const bool late = fresh(anyFrom);
        lock.unlock();
        // Converted and looked at without the lock: frames keep arriving meanwhile.
        SharedImage picture = candidate ? candidate->picture() : nullptr;
        if (picture && (late || accepts(*picture))) return picture;
        lock.lock();
    }
    if (!arrived_.wait_until(lock, giveUpAt, [&] { return fresh(anyFrom); })) return nullptr;
    const SharedFrame newest = latest_;
    lock.unlock();
    return newest ? newest->picture() : nullptr;
}

SharedFrame Screen::newest() const {
    std::lock_guard guard(frameMutex_);
    return latest_;
}

SharedImage Screen::frame() const {
    SharedFrame arrived = newest();
    return arrived ? arrived->picture() : nullptr;
}

std::optional<std::pair<double, double>> Screen::size() const {
    SharedFrame arrived = newest();
    if (!arrived) return std::nullopt;
    return std::pair<double, double>(arrived->width(), arrived->height());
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
