// The USB capture tools: "usb-list", "usb-capture" and "usb-serve" (also "serve").
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/usb/FrameSource.h"
#include "platform/video/CaptureDevices.h"
#include "util/Clock.h"
#include "util/JsonWriter.h"

namespace velotrine {

class USBTools {
public:
    explicit USBTools(CaptureDevices& devices = CaptureDevices::shared(), const Clock& clock = SystemClock::shared(),
                      Sleeper& sleeper = SystemClock::shared());

    // Waits up to `timeout` seconds for an iPhone screen and prints the capture devices that are
    // iPhones as one JSON array of {"id", "name", "model"}.
    void usbList(double timeout);
    // The array "usb-list" prints.
    Json listIPhones(double timeout);
    // `rest`: output path first, then "--device" ID, "--max" N, "--ocr", "--timeout" S, "--image"
    // FILE. Prints one snapshot result and ends the process (0 when it was written, else 1).
    [[noreturn]] void usbCapture(const std::vector<std::string>& rest);
    // `rest`: "--device" ID, "--timeout" S, "--image" FILE. Prints the ready line, then serves the
    // commands read from `input`; ends the process with status 0 at "quit" or the end of input.
    [[noreturn]] void usbServe(const std::vector<std::string>& rest, std::istream& input);

    // The still image or the phone the options name, with its first frame waited for; ends the
    // process through `fail` when neither can be opened.
    std::unique_ptr<FrameSource> openSource(const std::vector<std::string>& rest, double timeout);
    bool ensureCameraAccess();
    std::optional<CaptureDevice> findIPhone(const std::optional<std::string>& id, double timeout);
    // The connected capture devices that are iPhone screens (platform/video/IPhoneCaptureDevices.h).
    std::vector<CaptureDevice> iPhoneCaptureDevices();

private:
    bool waitFor(double timeout, const std::function<bool()>& condition);

    CaptureDevices& devices_;
    const Clock& clock_;
    Sleeper& sleeper_;
};

// The dispatcher's entry points, on the process's capture backend.
void usbList(double timeout);
[[noreturn]] void usbCapture(const std::vector<std::string>& rest);
[[noreturn]] void usbServe(const std::vector<std::string>& rest);

} // namespace velotrine
