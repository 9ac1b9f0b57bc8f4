// Work handed off to run by itself, as on a global queue, so that the caller never waits for it.
#pragma once

#include <functional>

namespace velotrine {

// How a part hands off its background work: the process's way, or a test's (which may run it at once).
using Background = std::function<void(std::function<void()> work)>;

// Runs `work` on a new thread that nobody waits for.
void onNewThread(std::function<void()> work);

} // namespace velotrine
