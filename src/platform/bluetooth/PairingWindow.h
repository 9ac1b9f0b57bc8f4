// When a new device may pair: while the owner is pairing, and for a while after the first start
// when nothing has been paired yet. It drives the adapter's Pairable switch and the pairing agent.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "util/Clock.h"
#include "util/MainQueue.h"

namespace velotrine {

class PairingWindow {
public:
    // How long the window stays open after the first start without any bonded device.
    static constexpr Seconds startLength{180};

    // The process's window: real time, its timer on the main queue.
    static PairingWindow& shared();
    // Times are read on `clock`; the window closes itself through `timers` (tests pass a main
    // queue on a manual clock and run what is due).
    PairingWindow(const Clock& clock, MainQueue& timers);
    PairingWindow(const PairingWindow&) = delete;
    PairingWindow& operator=(const PairingWindow&) = delete;

    // The Bluetooth side has listed the adapter's devices. Only the first call counts: with no
    // bonded device among them the window opens for `startLength`.
    void started(bool anyBonded);
    // Whether the owner is pairing now (the setup window shows the pairing step). Each start of
    // pairing opens the window; the end closes it.
    void setOwnerPairing(bool pairing);
    // A device has bonded that was not bonded before: the window closes until the owner starts
    // pairing again.
    void bonded();

    bool isOpen() const;

    // `listener` is called after each opening and closing, on the thread that caused it and with
    // no lock held, so it may call anything but this window's changes; it reads `isOpen` for the
    // value, which is the newest even when two changes cross. A change under way when `unwatch`
    // returns may still call it once, so it holds what it needs weakly.
    using Watch = int;
    Watch watch(std::function<void()> listener);
    void unwatch(Watch watch);

    const Clock& clock() const { return clock_; }
    MainQueue& timers() const { return timers_; }

private:
    bool openNow() const; // the caller holds mutex_
    // Makes one change and tells the listeners when the value changed.
    void change(const std::function<void()>& mutate);

    const Clock& clock_;
    MainQueue& timers_;
    mutable std::mutex mutex_;
    bool started_ = false;
    std::optional<Clock::TimePoint> startUntil_;
    bool ownerPairing_ = false;
    bool stepOpen_ = false;
    bool reported_ = false;
    std::map<Watch, std::function<void()>> listeners_;
    Watch nextWatch_ = 1;
};

} // namespace velotrine
