// Tells the program each time the computer has woken from sleep.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sdbus {
class IProxy;
}

namespace velotrine {

class WakeNotifier {
public:
    virtual ~WakeNotifier() = default;

    // The system's: logind on the system bus. Created on first use, never destroyed.
    static WakeNotifier& shared();

    // `woke` runs, on a thread of the notifier's, after each wake, for as long as the notifier lives.
    virtual void subscribe(std::function<void()> woke) = 0;
};

// logind says PrepareForSleep(true) before the system sleeps and PrepareForSleep(false) once it
// has woken. Only the signal from the bus name's owner counts. Without a system bus or logind the
// program runs on without hearing of wakes, which the log says once.
class LogindWakeNotifier final : public WakeNotifier {
public:
    LogindWakeNotifier();
    ~LogindWakeNotifier() override;

    void subscribe(std::function<void()> woke) override;

private:
    std::vector<std::unique_ptr<sdbus::IProxy>> proxies_; // one a subscriber, each with its connection
};

} // namespace velotrine
