// Listeners run with no lock held: they talk to bluetoothd, whose connection holds its own lock
// while it calls us, so a lock of ours held around them could deadlock against it.
#include "platform/bluetooth/PairingWindow.h"

#include <vector>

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
    std::lock_guard lock(mutex_);
    return openNow();
}

bool PairingWindow::openNow() const { return stepOpen_ || (startUntil_ && clock_.now() < *startUntil_); }

void PairingWindow::change(const std::function<void()>& mutate) {
    bool open = false;
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(mutex_);
        mutate();
        open = openNow();
        if (open == reported_) return;
        reported_ = open;
        for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    log(open ? "bluetooth: new devices may pair" : "bluetooth: pairing closed to new devices");
    for (const auto& listener : listeners) listener();
}

PairingWindow::Watch PairingWindow::watch(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listeners_.emplace(nextWatch_, std::move(listener));
    return nextWatch_++;
}

void PairingWindow::unwatch(Watch watch) {
    std::lock_guard lock(mutex_);
    listeners_.erase(watch);
}

} // namespace velotrine
