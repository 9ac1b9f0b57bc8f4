// Catches Ctrl-C, SIGTERM and SIGHUP during the self test so that it can clean up before it ends.
#pragma once

#include <csignal>

namespace velotrine {

// While one exists, those signals only note their number (the report stops at its next check);
// a second signal of the same kind ends the process as usual. The earlier handlers come back
// when it goes.
class SelfTestInterruption {
public:
    SelfTestInterruption();
    ~SelfTestInterruption();
    SelfTestInterruption(const SelfTestInterruption&) = delete;
    SelfTestInterruption& operator=(const SelfTestInterruption&) = delete;

    // The number of the signal that arrived, or 0.
    const volatile std::sig_atomic_t* flag() const;
    int signal() const { return *flag(); }
    // Ends the process by the signal that arrived, as if it had not been caught (nothing when none did).
    void endProcessBySignal() const;

private:
    struct sigaction earlier_[3] {};
};

} // namespace velotrine
