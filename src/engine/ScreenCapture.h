// The registry of USB phone screens: one running capture per plugged-in iPhone, kept current as phones come and go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "platform/video/CaptureDevices.h"

namespace velotrine {

class ScreenCapture {
public:
    // The process's registry over the process's capture backend; created on first use, never destroyed.
    static ScreenCapture& shared();
    explicit ScreenCapture(CaptureDevices& devices, const Clock& clock = SystemClock::shared());

    // Allows screen-capture devices, follows plug events and asks for camera access; the first
    // discovery runs when the answer comes. Call once.
    void start();
    // The current screens by name, and by id where names are equal.
    std::vector<std::shared_ptr<Screen>> all() const;
    // Stops and drops every screen, then discovers the connected devices afresh.
    void restart();

    // Called, without the registry's lock, after the set of screens changed.
    void setOnScreensChanged(std::function<void()> callback);
    std::function<void()> onScreensChanged() const;

private:
    void refresh();
    // The connected devices whose model says they are an iPhone's screen, in discovery order.
    std::vector<CaptureDevice> discover();
    bool dropScreensNotIn(const std::vector<CaptureDevice>& found);
    bool addScreensFor(const std::vector<CaptureDevice>& found);
    void notifyChanged() const;

    CaptureDevices& devices_;
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Screen>> screens_;
    mutable std::mutex callbackMutex_;
    std::function<void()> onScreensChanged_;
};

} // namespace velotrine
