// Waiting for a condition with a time-out, looking again at least every 0.1 s.
#pragma once

#include <functional>

#include "util/Clock.h"

namespace velotrine {

// True as soon as `condition` holds before the time-out, else the value of one last look after
// it; a time-out of zero or less (or not a number) looks exactly once. Frames and answers arrive
// on other threads here, so the wait sleeps in 0.1 s steps between looks.
bool waitFor(double timeout, const std::function<bool()>& condition, const Clock& clock = SystemClock::shared(),
             Sleeper& sleeper = SystemClock::shared());

} // namespace velotrine
