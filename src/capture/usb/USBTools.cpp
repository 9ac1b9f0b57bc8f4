// Opening the source the options name and the three tools on top of it.
#include "capture/usb/USBTools.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include "capture/Option.h"
#include "capture/ToolOutput.h"
#include "capture/WaitFor.h"
#include "capture/usb/Snapshot.h"
#include "capture/usb/StillSource.h"
#include "capture/usb/USBScreen.h"
#include "capture/usb/USBServeLoop.h"
#include "engine/Fail.h"
#include "platform/video/IPhoneCaptureDevices.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

constexpr const char* kCaptureUsage = "usage: usb-capture <out.png|.jpg> [--device ID] [--max N] [--ocr] [--timeout S]";
constexpr const char* kServeUsage = "usage: usb-serve [--device ID] [--timeout S] [--image FILE]";
constexpr double kDefaultTimeout = 8;
constexpr std::int64_t kDefaultMaxDim = 100000;
constexpr double kCameraQuestionTimeout = 60;

// The process ends here without tearing down statics while a capture thread may still deliver.
[[noreturn]] void exitWith(int status) {
    std::fflush(stdout);
    std::_Exit(status);
}

// Seconds of "--timeout": 8 when missing or not a number; a negative number is a usage error.
double timeoutOption(const std::vector<std::string>& rest, const char* usage) {
    auto text = option(rest, "--timeout");
    auto seconds = text ? Numbers::parseFiniteDouble(*text) : std::nullopt;
    if (!seconds) return kDefaultTimeout;
    if (*seconds < 0) fail(usage);
    return *seconds;
}

// "--max": 100000 when missing or not a whole number; below 1 is a usage error.
std::int64_t maxDimOption(const std::vector<std::string>& rest) {
    auto text = option(rest, "--max");
    auto value = text ? Numbers::parseInteger(*text) : std::nullopt;
    if (!value) return kDefaultMaxDim;
    if (*value < 1) fail(kCaptureUsage);
    return *value;
}

bool contains(const std::vector<std::string>& rest, const std::string& word) {
    return std::find(rest.begin(), rest.end(), word) != rest.end();
}

} // namespace

USBTools::USBTools(CaptureDevices& devices, const Clock& clock, Sleeper& sleeper)
    : devices_(devices), clock_(clock), sleeper_(sleeper) {}

bool USBTools::waitFor(double timeout, const std::function<bool()>& condition) {
    return velotrine::waitFor(timeout, condition, clock_, sleeper_);
}

std::vector<CaptureDevice> USBTools::iPhoneCaptureDevices() {
    return velotrine::iPhoneCaptureDevices(devices_);
}

bool USBTools::ensureCameraAccess() {
    switch (devices_.authorization()) {
    case CaptureDevices::Authorization::authorized: return true;
    case CaptureDevices::Authorization::denied:
    case CaptureDevices::Authorization::restricted: return false;
    case CaptureDevices::Authorization::notDetermined: break;
    }
    // The answer may come on any thread, even after the wait has given up.
    struct Answer {
        std::atomic<bool> received{false};
        std::atomic<bool> granted{false};
    };
    auto answer = std::make_shared<Answer>();
    devices_.requestAccess([answer](bool granted) {
        answer->granted = granted;
        answer->received = true;
    });
    waitFor(kCameraQuestionTimeout, [&] { return answer->received.load(); });
    return answer->received && answer->granted;
}

std::optional<CaptureDevice> USBTools::findIPhone(const std::optional<std::string>& id, double timeout) {
    devices_.allowScreenCaptureDevices();
    std::optional<CaptureDevice> found;
    waitFor(timeout, [&] {
        found.reset();
        for (CaptureDevice& device : iPhoneCaptureDevices()) {
            if (!id || device.uniqueID == *id || device.localizedName == *id) {
                found = std::move(device);
                break;
            }
        }
        return found.has_value();
    });
    return found;
}

std::unique_ptr<FrameSource> USBTools::openSource(const std::vector<std::string>& rest, double timeout) {
    if (auto path = option(rest, "--image")) {
        std::unique_ptr<FrameSource> still = StillSource::open(*path);
        if (!still) fail("cannot read " + *path);
        return still;
    }
    if (!ensureCameraAccess())
        fail("camera access denied: allow it for your terminal app in System Settings › Privacy & Security › Camera");
    std::optional<CaptureDevice> device = findIPhone(option(rest, "--device"), timeout);
    if (!device)
        fail("no iPhone screen found over USB: plug it in with a data cable, unlock it and tap Trust (then retry)");
    std::unique_ptr<FrameSource> screen;
    try {
        screen = std::make_unique<USBScreen>(devices_, *device, clock_);
    } catch (const USBScreen::Error& error) {
        fail("cannot capture " + device->localizedName + ": " + error.description);
    }
    // A screen that sends nothing in time is still returned: the snapshot then says no frame came.
    waitFor(timeout, [&] { return screen->latest().has_value(); });
    return screen;
}

Json USBTools::listIPhones(double timeout) {
    devices_.allowScreenCaptureDevices();
    waitFor(timeout, [&] { return !iPhoneCaptureDevices().empty(); });
    Json list = Json::array();
    for (const CaptureDevice& device : iPhoneCaptureDevices())
        list.push_back(Json{{"id", device.uniqueID}, {"name", device.localizedName}, {"model", device.modelID}});
    return list;
}

void USBTools::usbList(double timeout) {
    out(listIPhones(timeout));
}

void USBTools::usbCapture(const std::vector<std::string>& rest) {
    if (rest.empty() || rest[0].starts_with("--")) fail(kCaptureUsage);
    const std::string& path = rest[0];
    double timeout = timeoutOption(rest, kCaptureUsage);
    std::int64_t maxDim = maxDimOption(rest);
    std::unique_ptr<FrameSource> source = openSource(rest, timeout);
    Json result = snap(*source, path, maxDim, contains(rest, "--ocr"));
    out(result);
    exitWith(result["ok"] == true ? 0 : 1);
}

void USBTools::usbServe(const std::vector<std::string>& rest, std::istream& input) {
    double timeout = timeoutOption(rest, kServeUsage);
    std::unique_ptr<FrameSource> source = openSource(rest, timeout);
    out(Json{{"ok", true}, {"event", "ready"}, {"device", source->name()}, {"id", source->id()}});
    USBServeLoop::serve(*source, input, out);
    exitWith(0);
}

void usbList(double timeout) {
    USBTools().usbList(timeout);
}

void usbCapture(const std::vector<std::string>& rest) {
    USBTools().usbCapture(rest);
}

void usbServe(const std::vector<std::string>& rest) {
    USBTools().usbServe(rest, std::cin);
}

} // namespace velotrine
