// The signal handler only stores the number; everything else happens on the main thread.
#include "selfcheck/SelfTestInterruption.h"

#include <cstring>

#include <unistd.h>

namespace velotrine {

namespace {

volatile std::sig_atomic_t arrived = 0;
constexpr int caught[3] = {SIGINT, SIGTERM, SIGHUP};

void note(int signal) { arrived = signal; }

} // namespace

SelfTestInterruption::SelfTestInterruption() {
    arrived = 0;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(caught[i], &action, &earlier_[i]);
}

SelfTestInterruption::~SelfTestInterruption() {
    for (int i = 0; i < 3; ++i) sigaction(caught[i], &earlier_[i], nullptr);
}

const volatile std::sig_atomic_t* SelfTestInterruption::flag() const { return &arrived; }

void SelfTestInterruption::endProcessBySignal() const {
    const int signal = arrived;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal); // only reached when the signal is blocked
}

} // namespace velotrine
