// A stop in the middle of a file's replacement would leave its temporary file behind; held back
// until the file is in place, it ends the run between two pictures instead.
#include "selfcheck/StopSignals.h"

#include <pthread.h>

namespace velotrine {

namespace {

constexpr int stops[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : stops) sigaddset(&set, signal);
    return set;
}

} // namespace

StopSignals::StopSignals() {
    const sigset_t stopping = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopping, &before_);
}

StopSignals::~StopSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void StopSignals::honour() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return;
    bool stopped = false;
    for (int signal : stops) stopped = stopped || sigismember(&pending, signal) == 1;
    if (!stopped) return;
    // Letting the signals through delivers the pending one to this thread, the only one that
    // takes them; they are held back again afterwards in case it was ignored.
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    const sigset_t stopping = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
}

} // namespace velotrine
