// The real and the virtual clock.
#include "util/Clock.h"

#include <thread>

namespace velotrine {

namespace {
const std::chrono::steady_clock::time_point manualEpoch{};
const std::chrono::system_clock::time_point manualWallEpoch{std::chrono::seconds(1'800'000'000)};

std::chrono::steady_clock::duration toTicks(Seconds duration) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
}
} // namespace

SystemClock& SystemClock::shared() {
    static auto* clock = new SystemClock;
    return *clock;
}

void SystemClock::sleep(Seconds duration) {
    if (duration > Seconds::zero()) std::this_thread::sleep_for(duration);
}

Clock::TimePoint ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return manualEpoch + offset_;
}

std::chrono::system_clock::time_point ManualClock::wallNow() const {
    std::lock_guard lock(mutex_);
    return manualWallEpoch + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset_);
}

void ManualClock::sleep(Seconds duration) {
    std::lock_guard lock(mutex_);
    sleeps_.push_back(duration);
    if (duration > Seconds::zero()) offset_ += toTicks(duration);
}

void ManualClock::advance(Seconds duration) {
    std::lock_guard lock(mutex_);
    offset_ += toTicks(duration);
}

Seconds ManualClock::elapsed() const {
    std::lock_guard lock(mutex_);
    return std::chrono::duration_cast<Seconds>(offset_);
}

std::vector<Seconds> ManualClock::sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

} // namespace velotrine
