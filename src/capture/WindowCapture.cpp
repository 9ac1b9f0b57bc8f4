// Starting, following and stopping a window capture; taking in its frames.
#include "capture/WindowCapture.h"

#include <cmath>

#include "capture/ContentDetection.h"
#include "capture/FrameThumbnail.h"
#include "capture/Pixels.h"
#include "capture/ScreenPermission.h"
#include "capture/WindowDiscovery.h"
#include "platform/system/Environment.h"

namespace velotrine {

namespace {

std::optional<double> aspectHintFromEnvironment() {
    const auto value = Environment::text("VELOTRINE_SCREEN_ASPECT");
    auto hint = ContentDetection::parseAspect(value);
    if (!hint && value && !value->empty()) {
        Environment::reportUnusable("VELOTRINE_SCREEN_ASPECT", *value, "the screen's ratio as W/H or one number",
                                    "no aspect hint");
    }
    return hint;
}

int pixelsFor(double points, double scale) {
    double pixels = std::round(points * scale); // halves away from zero
    if (!std::isfinite(pixels) || pixels < 2) return 2;
    return pixels > 1e6 ? 1'000'000 : static_cast<int>(pixels);
}

} // namespace

WindowCapture::WindowCapture(WinInfo window, WindowList& list, const Clock& clock)
    : windowID_(window.id), list_(list), clock_(clock), aspectHint_(aspectHintFromEnvironment()), info_(std::move(window)) {}

WindowCapture::~WindowCapture() {
    stop();
}

StreamSize WindowCapture::configFor(double width, double height) const {
    return {pixelsFor(width, scale_), pixelsFor(height, scale_)};
}

void WindowCapture::start() {
    ShareableContent content = list_.shareableContent(contentLimit);
    if (!content.windows && !content.error) {
        throw CaptureError{"ScreenCaptureKit didn't answer (Screen Recording permission?)"};
    }
    if (!content.windows) {
        // Where the system names its own cause, that is the whole story; else the permission is.
        if (auto cause = list_.whyNoScreenCapture()) throw CaptureError{*cause};
        throw CaptureError{*content.error + " \u2014 " + SCREEN_PERMISSION_HELP()};
    }
    const ShareableWindow* shareable = nullptr;
    for (const ShareableWindow& window : *content.windows) {
        if (window.number == windowID_) shareable = &window;
    }
    if (!shareable) throw CaptureError{"window " + std::to_string(windowID_) + " is gone"};

    WindowFrame frame = info().frame;
    StreamSize size;
    {
        std::lock_guard state(stateMutex_);
        scale_ = shareable->scale > 0 && std::isfinite(shareable->scale) ? shareable->scale : 1;
        size = configFor(frame.width, frame.height);
    }
    std::unique_ptr<WindowStream> stream = list_.makeStream(windowID_, size, *this);
    try {
        stream->start(startLimit);
    } catch (const StreamError& error) {
        throw CaptureError{error.what()};
    }
    std::lock_guard state(stateMutex_);
    stream_ = std::move(stream);
    width_ = frame.width;
    height_ = frame.height;
}

bool WindowCapture::alive() const {
    std::lock_guard state(stateMutex_);
    return stream_ && !stoppedError_;
}

void WindowCapture::checkResize() {
    {
        std::lock_guard state(stateMutex_);
        if (!stream_) return;
    }
    std::optional<WinInfo> fresh = windowInfo(windowID_, list_);
    if (!fresh) fresh = windowInfo(windowID_, list_); // a window list taken mid-change can miss it once
    std::lock_guard state(stateMutex_);
    if (!stream_) return;
    if (!fresh) {
        stoppedError_ = "window closed";
        return;
    }
    info_ = *fresh;
    if (std::abs(fresh->frame.width - width_) >= 1 || std::abs(fresh->frame.height - height_) >= 1) {
        width_ = fresh->frame.width;
        height_ = fresh->frame.height;
        stream_->update(configFor(width_, height_));
    }
}

void WindowCapture::stop() {
    std::unique_ptr<WindowStream> stream;
    {
        std::lock_guard state(stateMutex_);
        stream = std::move(stream_);
    }
    if (stream) stream->stop();
}

WinInfo WindowCapture::info() const {
    std::lock_guard state(stateMutex_);
    return info_;
}

std::optional<std::string> WindowCapture::stoppedError() const {
    std::lock_guard state(stateMutex_);
    return stoppedError_;
}

StreamSize WindowCapture::streamSize() const {
    std::lock_guard state(stateMutex_);
    return configFor(width_, height_);
}

std::optional<WindowCapture::Frame> WindowCapture::latest() const {
    std::lock_guard lock(lock_);
    if (!buffer_) return std::nullopt;
    return Frame{buffer_, frameAt_};
}

bool WindowCapture::refreshed(Seconds within) {
    int before = 0;
    {
        std::lock_guard lock(lock_);
        before = frames_;
    }
    {
        std::lock_guard state(stateMutex_);
        if (!stream_) return false;
        stream_->refresh();
    }
    std::unique_lock lock(lock_);
    return delivered_.wait_for(lock, within, [&] { return frames_ > before; });
}

std::vector<double> WindowCapture::changeTimes(double since) const {
    std::lock_guard lock(lock_);
    std::vector<double> after;
    for (double time : changes_) {
        if (time > since) after.push_back(time);
    }
    return after;
}

double WindowCapture::lastChange() const {
    std::lock_guard lock(lock_);
    return lastChange_;
}

int WindowCapture::frames() const {
    std::lock_guard lock(lock_);
    return frames_;
}

void WindowCapture::streamDidOutput(const StreamSample& sample) {
    if (!sample.screen || !sample.valid || !sample.status ||
        *sample.status != static_cast<double>(FrameStatus::complete) || !sample.pixels || sample.pixels->empty()) {
        return;
    }
    double now = nowMs(clock_);
    std::vector<std::uint8_t> thumb = FrameThumbnail::of(*sample.pixels);
    std::lock_guard lock(lock_);
    if (thumb.size() != thumb_.size() || FrameThumbnail::differs(thumb, thumb_)) {
        lastChange_ = now;
        changes_.push_back(now);
        while (changes_.size() > keptChanges) changes_.pop_front();
    }
    thumb_ = std::move(thumb);
    buffer_ = sample.pixels;
    frameAt_ = now;
    ++frames_;
    delivered_.notify_all();
}

void WindowCapture::streamDidStop(const std::string& error) {
    std::lock_guard state(stateMutex_);
    stoppedError_ = error;
}

ContentRect WindowCapture::content(const Image& frame) {
    std::lock_guard content(contentMutex_);
    ContentRect found = ContentDetection::detectContent(Pixels::of(frame), aspectHint_, cache_.lastOrientation());
    return cache_.steady(found, frame.width, frame.height);
}

} // namespace velotrine
