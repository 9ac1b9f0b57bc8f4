// Building the simulated phones from the environment.
#include "platform/sim/SimPhones.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/image/ImageCodec.h"
#include "platform/system/Environment.h"
#include "util/Numbers.h"
#include "util/ThreadName.h"

namespace velotrine {
namespace {

Image pictureFromEnvironment() {
    const auto path = Environment::text("VELOTRINE_SIM_SCREEN");
    if (!path || path->empty()) return SimPhoneScreen::builtInPicture();
    if (auto image = ImageCodec::load(*path)) return std::move(*image);
    Environment::reportUnusable("VELOTRINE_SIM_SCREEN", *path, "a PNG or JPEG file that can be read", "the built-in picture");
    return SimPhoneScreen::builtInPicture();
}

// The Settings screen that Spotlight opens, when VELOTRINE_SIM_SETTINGS_SCREEN names a picture.
std::optional<Image> settingsFromEnvironment() {
    const auto path = Environment::text("VELOTRINE_SIM_SETTINGS_SCREEN");
    if (!path || path->empty()) return std::nullopt;
    auto image = ImageCodec::load(*path);
    if (!image) Environment::reportUnusable("VELOTRINE_SIM_SETTINGS_SCREEN", *path, "a PNG or JPEG file that can be read", "no Settings screen");
    return image;
}

} // namespace

std::optional<int> SimPhones::parseCount(std::string_view text) {
    auto count = Numbers::parseInteger(text);
    if (!count || *count < 1 || *count > mostPhones) return std::nullopt;
    return static_cast<int>(*count);
}

SimPhones& SimPhones::shared() {
    static auto* phones = [] {
        const int count = Environment::value("VELOTRINE_SIM_PHONES", parseCount, 1,
                                             fmt::format("a whole number from 1 to {}", mostPhones));
        return new SimPhones(SimCaptureDevices::shared(), SimulatedBluetooth::shared(), count, pictureFromEnvironment(),
                             settingsFromEnvironment(), SimReportLog::shared());
    }();
    return *phones;
}

SimPhones::SimPhones(SimCaptureDevices& devices, SimulatedBluetooth& radio, int count, const Image& picture,
                     const std::optional<Image>& settings, SimReportLog* reports)
    : radio_(radio) {
    for (int phone = 1; phone <= count; ++phone) {
        // Phone 1's host connects first, but its screen sorts last.
        const std::string id = "SIM-IPHONE-" + std::to_string(count - phone + 1);
        screens_.push_back(std::make_unique<SimPhoneScreen>(devices, CaptureDevice{id, "iPhone", "iOS Device", true}, picture, settings));
        SimulatedBluetoothHost& host = radio.host(*UUID::parse(fmt::format("{0:08X}-5349-4D00-8000-{0:012X}", phone)));
        host.setOnReceive([screen = screens_.back().get(), reports](const SimulatedBluetoothHost::Received& received) {
            if (!received.reportID) return;
            if (reports) reports->record(screen->device().uniqueID, *received.reportID, received.value);
            screen->receive(*received.reportID, received.value);
        });
        hosts_.push_back(&host);
    }
}

void SimPhones::connect() {
    for (const auto& screen : screens_) screen->plug();
    repeater_ = std::thread([this] { run(); });
}

void SimPhones::run() {
    setThreadName("sim-phones");
    bool paired = false;
    for (;;) { // the phones live as long as the process
        std::this_thread::sleep_for(frameInterval);
        // A phone can subscribe once the peripheral has published its services and advertises.
        if (!paired && radio_.isAdvertising()) {
            for (SimulatedBluetoothHost* host : hosts_) host->subscribeToInputReports();
            paired = true;
        }
        for (const auto& screen : screens_) screen->repeatFrame();
    }
}

} // namespace velotrine
