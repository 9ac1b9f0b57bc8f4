// Discovery and bookkeeping of USB phone screens; each screen keeps its capture running while its device stays.
#include "engine/ScreenCapture.h"

#include <algorithm>
#include <set>

#include "log/Log.h"
#include "platform/video/IPhoneCaptureDevices.h"

namespace velotrine {

ScreenCapture& ScreenCapture::shared() {
    static auto* registry = new ScreenCapture(CaptureDevices::shared());
    return *registry;
}

ScreenCapture::ScreenCapture(CaptureDevices& devices, const Clock& clock) : devices_(devices), clock_(clock) {}

void ScreenCapture::start() {
    devices_.allowScreenCaptureDevices();
    devices_.observe([this](CaptureDevices::Event) { refresh(); });
    devices_.requestAccess([this](bool granted) {
        log(std::string("camera access ") + (granted ? "granted" : "denied"));
        refresh();
    });
}

std::vector<std::shared_ptr<Screen>> ScreenCapture::all() const {
    std::vector<std::shared_ptr<Screen>> list;
    {
        std::lock_guard guard(mutex_);
        for (const auto& [id, screen] : screens_) list.push_back(screen);
    }
    // The map is ordered by id, so a stable sort by name leaves equal names in id order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    return list;
}

void ScreenCapture::restart() {
    {
        std::lock_guard guard(mutex_);
        for (const auto& [id, screen] : screens_) screen->stop();
        screens_.clear();
    }
    refresh();
    notifyChanged();
}

void ScreenCapture::setOnScreensChanged(std::function<void()> callback) {
    std::lock_guard guard(callbackMutex_);
    onScreensChanged_ = std::move(callback);
}

std::function<void()> ScreenCapture::onScreensChanged() const {
    std::lock_guard guard(callbackMutex_);
    return onScreensChanged_;
}

std::vector<CaptureDevice> ScreenCapture::discover() {
    return iPhoneCaptureDevices(devices_);
}

void ScreenCapture::refresh() {
    const std::vector<CaptureDevice> found = discover();
    bool changed = false;
    {
        std::lock_guard guard(mutex_);
        changed = dropScreensNotIn(found);
        changed = addScreensFor(found) || changed;
        if (screens_.empty()) log("no iPhone screen yet (plug in over USB and trust this Mac)");
    }
    if (changed) notifyChanged();
}

bool ScreenCapture::dropScreensNotIn(const std::vector<CaptureDevice>& found) {
    std::set<std::string> ids;
    for (const CaptureDevice& device : found) ids.insert(device.uniqueID);
    bool changed = false;
    for (auto it = screens_.begin(); it != screens_.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        it->second->stop();
        log("screen gone: " + it->second->name());
        it = screens_.erase(it);
        changed = true;
    }
    return changed;
}

bool ScreenCapture::addScreensFor(const std::vector<CaptureDevice>& found) {
    bool changed = false;
    for (const CaptureDevice& device : found) {
        if (screens_.count(device.uniqueID)) continue;
        try {
            screens_[device.uniqueID] = std::make_shared<Screen>(devices_, device, clock_);
            log("capturing " + device.localizedName + " (" + device.uniqueID + ")");
            changed = true;
        } catch (const Screen::CaptureError& error) {
            log("capture failed for " + device.localizedName + ": " + error.description);
        } catch (const std::exception& error) {
            log("capture failed for " + device.localizedName + ": " + error.what());
        }
    }
    return changed;
}

void ScreenCapture::notifyChanged() const {
    if (auto callback = onScreensChanged()) callback();
}

} // namespace velotrine
