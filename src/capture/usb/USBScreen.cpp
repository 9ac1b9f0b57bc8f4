// Newest-frame capture of one device.
#include "capture/usb/USBScreen.h"

namespace velotrine {

namespace {

std::string describe(const CaptureSetupError& error, const std::string& name) {
    switch (error.step) {
    case CaptureSetupError::Step::input: return "cannot open " + name;
    case CaptureSetupError::Step::output: return "cannot read frames from " + name;
    case CaptureSetupError::Step::refused: break;
    }
    return error.platformText;
}

} // namespace

USBScreen::USBScreen(CaptureDevices& devices, CaptureDevice device, const Clock& clock)
    : device_(std::move(device)), clock_(clock) {
    std::weak_ptr<Newest> newest = newest_;
    const Clock* frameClock = &clock_;
    try {
        session_ = devices.open(device_, [newest, frameClock](SharedFrame frame) {
            auto target = newest.lock();
            if (!target) return;
            std::lock_guard lock(target->mutex);
            target->buffer = std::move(frame);
            target->at = frameClock->now();
        });
    } catch (const CaptureSetupError& error) {
        throw Error{describe(error, device_.localizedName)};
    }
}

std::optional<SourceFrame> USBScreen::latest() {
    SharedFrame frame;
    double age = 0;
    {
        std::lock_guard lock(newest_->mutex);
        if (!newest_->buffer) return std::nullopt;
        frame = newest_->buffer;
        age = std::chrono::duration<double, std::milli>(clock_.now() - newest_->at).count();
    }
    return SourceFrame{frame->picture(), age}; // converted without holding up the next frame
}

} // namespace velotrine
