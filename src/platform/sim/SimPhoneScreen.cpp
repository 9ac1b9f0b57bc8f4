// Drawing the simulated phone's screen: the picture plus a pointer disc that follows the HID pointer reports.
#include "platform/sim/SimPhoneScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/HIDReportMap.h"

namespace velotrine {
namespace {

void fill(Image& image, int left, int top, int right, int bottom, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        std::uint8_t* row = image.row(y);
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            row[x * 4] = b;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = r;
            row[x * 4 + 3] = 255;
        }
    }
}

// A dark disc in a white ring: visible on any picture, as a phone's pointer is.
void drawPointer(Image& image, double cx, double cy) {
    const double radius = std::max(8.0, image.width * 0.03);
    const double ring = radius * 0.2;
    const int top = static_cast<int>(cy - radius - ring - 1);
    const int left = static_cast<int>(cx - radius - ring - 1);
    for (int y = std::max(top, 0); y < std::min(top + static_cast<int>(2 * (radius + ring)) + 3, image.height); ++y) {
        std::uint8_t* row = image.row(y);
        for (int x = std::max(left, 0); x < std::min(left + static_cast<int>(2 * (radius + ring)) + 3, image.width); ++x) {
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (distance > radius + ring) continue;
            const std::uint8_t shade = distance > radius ? 255 : 40;
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = shade;
            row[x * 4 + 3] = 255;
        }
    }
}

int readSigned8(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

} // namespace

SimPhoneScreen::SimPhoneScreen(SimCaptureDevices& devices, CaptureDevice device, Image picture, std::optional<Image> settings)
    : devices_(devices), device_(std::move(device)), picture_(std::move(picture)), settings_(std::move(settings)) {}

void SimPhoneScreen::plug() {
    devices_.plug(device_);
    showFrame();
}

void SimPhoneScreen::unplug() { devices_.unplug(device_.uniqueID); }

void SimPhoneScreen::receive(ReportID id, std::span<const std::uint8_t> report) {
    {
        std::lock_guard guard(mutex_);
        const double width = picture_.width;
        const double height = picture_.height;
        if (id == ReportID::absolutePointer && report.size() >= 5) {
            const int x = report[1] | (report[2] << 8);
            const int y = report[3] | (report[4] << 8);
            pointer_ = {x * width / HIDReportMap::absoluteMax, y * height / HIDReportMap::absoluteMax};
        } else if (id == ReportID::relativeMouse && report.size() >= 3) {
            auto [x, y] = pointer_.value_or(std::pair<double, double>(width / 2, height / 2));
            pointer_ = {std::clamp(x + readSigned8(report[1]), 0.0, width), std::clamp(y + readSigned8(report[2]), 0.0, height)};
        } else {
            const auto outcome = id == ReportID::keyboard ? spotlight_.keyboard(report)
                               : id == ReportID::consumer ? spotlight_.consumer(report)
                                                          : SimSpotlight::Outcome::none;
            if (outcome == SimSpotlight::Outcome::none) return;
            showingSettings_ = outcome == SimSpotlight::Outcome::openSettings && settings_;
        }
    }
    showFrame();
}

std::optional<std::pair<double, double>> SimPhoneScreen::pointer() const {
    std::lock_guard guard(mutex_);
    return pointer_;
}

void SimPhoneScreen::showFrame() {
    auto frame = std::make_shared<Image>();
    {
        std::lock_guard guard(mutex_);
        *frame = showingSettings_ ? *settings_ : picture_;
        if (pointer_) drawPointer(*frame, pointer_->first * frame->width / picture_.width,
                                  pointer_->second * frame->height / picture_.height);
        current_ = frame;
    }
    devices_.show(device_.uniqueID, std::move(frame));
}

void SimPhoneScreen::repeatFrame() {
    SharedImage frame;
    {
        std::lock_guard guard(mutex_);
        frame = current_;
    }
    if (frame) devices_.show(device_.uniqueID, std::move(frame));
}

Image SimPhoneScreen::builtInPicture(int width, int height) {
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        const auto shade = static_cast<std::uint8_t>(150 + 60 * y / std::max(height, 1));
        fill(image, 0, y, width, y + 1, shade, static_cast<std::uint8_t>(shade - 40), 90);
    }
    static constexpr std::uint8_t colours[][3] = {
        {60, 180, 75}, {230, 120, 40}, {70, 70, 220}, {200, 200, 40}, {160, 60, 160}, {40, 200, 200},
    };
    const int cell = width / 4;
    const int icon = cell * 3 / 5;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            const auto& colour = colours[(row * 4 + column) % 6];
            const int left = column * cell + (cell - icon) / 2;
            const int top = height / 12 + row * cell;
            fill(image, left, top, left + icon, top + icon, colour[0], colour[1], colour[2]);
        }
    }
    fill(image, width / 20, height * 17 / 20, width * 19 / 20, height * 19 / 20, 225, 225, 225); // the dock
    return image;
}

} // namespace velotrine
