// A change and its delivery hold one lock, so openings and closings are heard in the order they
// happen and never after a listener has gone; reading the value takes only the state's lock, so
// the agent's look is never held up by a listener at work.
#include "platform/bluetooth/PairingWindow.h"

#include "log/Log.h"

namespace velotrine {

PairingWindow& PairingWindow::shared() {
    static auto* window = new PairingWindow(SystemClock::shared(), MainQueue::shared());
    return *window;
}

PairingWindow::PairingWindow(const Clock& clock, MainQueue& timers) : clock_(clock), timers_(timers) {}

void PairingWindow::started(bool anyBonded) {
    bool timed = false;
    change([&] {
        if (started_) return;
        started_ = true;
        if (anyBonded) return;
        startUntil_ = clock_.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(startLength);
        timed = true;
    });
    // The window outlives its timers: the process's is never destroyed, and a test's queue goes first.
    if (timed) timers_.after(startLength, [this] { change([] {}); });
}

void PairingWindow::setOwnerPairing(bool pairing) {
    change([&] {
        if (pairing == ownerPairing_) return;
        ownerPairing_ = pairing;
        stepOpen_ = pairing;
    });
}

void PairingWindow::bonded() {
    change([&] {
        stepOpen_ = false;
        startUntil_.reset();
    });
}

bool PairingWindow::isOpen() const {
    std::lock_guard lock(stateMutex_);
    return openNow();
}

bool PairingWindow::openNow() const { return stepOpen_ || (startUntil_ && clock_.now() < *startUntil_); }

void PairingWindow::change(const std::function<void()>& mutate) {
    std::lock_guard delivery(deliveryMutex_);
    bool open = false;
    {
        std::lock_guard lock(stateMutex_);
        mutate();
        open = openNow();
        if (open == reported_) return;
        reported_ = open;
    }
    log(open ? "bluetooth: new devices may pair" : "bluetooth: pairing closed to new devices");
    for (const auto& [id, listener] : listeners_) listener(open);
}

PairingWindow::Watch PairingWindow::watch(std::function<void(bool)> listener) {
    std::lock_guard lock(deliveryMutex_);
    listeners_.emplace(nextWatch_, std::move(listener));
    return nextWatch_++;
}

void PairingWindow::unwatch(Watch watch) {
    std::lock_guard lock(deliveryMutex_);
    listeners_.erase(watch);
}

} // namespace velotrine
