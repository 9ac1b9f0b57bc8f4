// How a pool starts its threads: one place to inject a failure to start one.
#pragma once

#include <functional>

namespace velotrine {

// Starts a detached thread that runs `body`; throws std::system_error when none can be started.
using ThreadStarter = std::function<void(std::function<void()> body)>;

// The system's threads.
void startDetachedThread(std::function<void()> body);

} // namespace velotrine
