// Ctrl+C and the other stop signals held back while the renderer works, and let through between pictures.
#pragma once

#include <signal.h>

namespace velotrine {

// Made on the main thread before any other thread starts, so that every thread holds the
// signals back; a stop that comes meanwhile waits until `honour()` or the end of this object.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // When a stop signal has come, lets it take its usual effect (which normally ends the process
    // here); otherwise does nothing.
    void honour();

private:
    sigset_t before_;
};

} // namespace velotrine
