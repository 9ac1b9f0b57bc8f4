// The 0.1 s polling wait of the tools and the frame server.
#include "capture/WaitFor.h"

#include <algorithm>
#include <cmath>

namespace velotrine {

namespace {
constexpr double kStep = 0.1;
// Longer waits than a day are nobody's intent; capping keeps the deadline arithmetic finite.
constexpr double kLongestWait = 86400;
} // namespace

bool waitFor(double timeout, const std::function<bool()>& condition, const Clock& clock, Sleeper& sleeper) {
    double seconds = std::isfinite(timeout) ? std::min(timeout, kLongestWait) : 0;
    auto deadline = clock.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(Seconds(seconds));
    while (clock.now() < deadline) {
        if (condition()) return true;
        Seconds left = std::chrono::duration_cast<Seconds>(deadline - clock.now());
        sleeper.sleep(std::clamp(left, Seconds(0), Seconds(kStep)));
    }
    return condition();
}

} // namespace velotrine
