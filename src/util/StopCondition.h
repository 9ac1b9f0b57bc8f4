// What the work a thread hands to other threads must stop for: the engine host names it around each
// action request, so that a gesture played for that request ends between two of its reports.
#pragma once

#include <atomic>
#include <functional>

#include "util/ThreadScope.h"

namespace velotrine {

class StopCondition {
public:
    // True once the work should stop. Asked between reports, so it must be cheap, and it must not
    // wait for anything the work's own thread or the peripheral holds.
    using Probe = std::function<bool()>;

    // Makes `probe` the current thread's condition until the scope ends (scopes nest).
    class Scope {
    public:
        explicit Scope(Probe probe) : probe_(std::move(probe)) {}

        // Some work done for this thread stopped because the probe said so.
        bool stopped() const { return stopped_; }

    private:
        friend class StopCondition;
        Probe probe_;
        std::atomic<bool> stopped_{false};
        ThreadScope<Scope> open_{*this};
    };

    // A condition that is never reached.
    StopCondition() = default;
    // The current thread's condition: one that is never reached when no scope names one. It may
    // be asked from another thread while the scope lasts (the thread that made it waits for the
    // work it handed over).
    static StopCondition current() { return StopCondition(ThreadScope<Scope>::current()); }

    // Asks the probe; once it says stop, the scope remembers that its work was stopped.
    bool reached() const;

private:
    explicit StopCondition(Scope* scope) : scope_(scope) {}
    Scope* scope_ = nullptr;
};

} // namespace velotrine
