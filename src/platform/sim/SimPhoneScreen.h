// The USB screen of a simulated phone: a picture with the pointer drawn where the phone's pointer reports put it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/ReportID.h"
#include "platform/image/Image.h"
#include "platform/sim/SimCaptureDevices.h"
#include "platform/sim/SimSpotlight.h"

namespace velotrine {

class SimPhoneScreen {
public:
    // A screen shown by `device` of `devices`; nothing is plugged in yet. It shows `picture` at
    // home, and `settings`, when given, once Settings is opened through Spotlight.
    SimPhoneScreen(SimCaptureDevices& devices, CaptureDevice device, Image picture, std::optional<Image> settings = std::nullopt);

    const CaptureDevice& device() const { return device_; }
    // Plugs the screen in and shows its picture.
    void plug();
    void unplug();
    // One input report as the phone receives it: pointer reports move the pointer (and show it,
    // as a phone shows its pointer once a mouse moves); keys and the Home button go to Spotlight.
    void receive(ReportID id, std::span<const std::uint8_t> report);
    // Shows the current picture again, as a capture keeps delivering frames of a still screen.
    void repeatFrame();
    // Where the pointer is, in pixels; nothing before the first pointer report.
    std::optional<std::pair<double, double>> pointer() const;

    // The picture of the built-in drawing: a home screen with rows of coloured icons and a dock.
    static Image builtInPicture(int width = 1179, int height = 2556);

private:
    void showFrame();

    SimCaptureDevices& devices_;
    CaptureDevice device_;
    Image picture_;
    std::optional<Image> settings_;
    mutable std::mutex mutex_;
    SimSpotlight spotlight_;
    bool showingSettings_ = false;
    std::optional<std::pair<double, double>> pointer_;
    SharedImage current_;
};

} // namespace velotrine
