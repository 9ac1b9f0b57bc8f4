// Moves a manual clock on from a thread of its own, for code that blocks while it watches the clock.
#pragma once

#include <atomic>
#include <thread>

#include "util/Clock.h"

namespace velotrine::testing {

// From construction to destruction, a second of virtual time passes every few milliseconds.
class ClockTicker {
public:
    explicit ClockTicker(ManualClock& clock);
    ~ClockTicker();
    ClockTicker(const ClockTicker&) = delete;
    ClockTicker& operator=(const ClockTicker&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace velotrine::testing
