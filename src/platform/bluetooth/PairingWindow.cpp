// One lock covers the state and the listeners, so openings and closings are heard in the order
// they happen and never after a listener has gone.
#include "platform/bluetooth/PairingWindow.h"

#include "log/Log.h"

namespace velotrine {

PairingWindow& PairingWindow::shared() {
    static auto* window = new PairingWindow(SystemClock::shared(), MainQueue::shared());
    return *window;
}

PairingWindow::PairingWindow(const Clock& clock, MainQueue& timers) : clock_(clock), timers_(timers) {}

void PairingWindow::started(bool anyBonded) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    if (anyBonded) return settle();
    startUntil_ = clock_.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(startLength);
    // The window outlives its timers: the process's is never destroyed, and a test's queue goes first.
    timers_.after(startLength, [this] {
        std::lock_guard again(mutex_);
        settle();
    });
    settle();
}

void PairingWindow::setOwnerPairing(bool pairing) {
    std::lock_guard lock(mutex_);
    if (pairing == ownerPairing_) return;
    ownerPairing_ = pairing;
    stepOpen_ = pairing;
    settle();
}

void PairingWindow::bonded() {
    std::lock_guard lock(mutex_);
    stepOpen_ = false;
    startUntil_.reset();
    settle();
}

bool PairingWindow::isOpen() const {
    std::lock_guard lock(mutex_);
    return openNow();
}

bool PairingWindow::openNow() const { return stepOpen_ || (startUntil_ && clock_.now() < *startUntil_); }

void PairingWindow::settle() {
    const bool open = openNow();
    if (open == reported_) return;
    reported_ = open;
    log(open ? "bluetooth: new devices may pair" : "bluetooth: pairing closed to new devices");
    for (const auto& [id, listener] : listeners_) listener(open);
}

PairingWindow::Watch PairingWindow::watch(std::function<void(bool)> listener) {
    std::lock_guard lock(mutex_);
    listeners_.emplace(nextWatch_, std::move(listener));
    return nextWatch_++;
}

void PairingWindow::unwatch(Watch watch) {
    std::lock_guard lock(mutex_);
    listeners_.erase(watch);
}

} // namespace velotrine
