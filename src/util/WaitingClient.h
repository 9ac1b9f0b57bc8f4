// The client that waits for the work a thread does: the engine's server names it around each
// request's handler, so work queued behind a long gesture can tell whether anyone still waits for it.
#pragma once

#include <functional>

#include "util/ThreadScope.h"

namespace velotrine {

class WaitingClient {
public:
    // True once the client has gone away.
    using Probe = std::function<bool()>;

    // Makes `probe` the current thread's client until the scope ends (scopes nest).
    class Scope {
    public:
        explicit Scope(Probe probe) : probe_(std::move(probe)) {}

    private:
        friend class WaitingClient;
        Probe probe_;
        ThreadScope<Scope> open_{*this};
    };

    // The current thread's client: one that never leaves when no scope names one. Keep it to ask
    // from another thread (the probe must be safe to call there while the scope lasts).
    static WaitingClient current();

    bool hasLeft() const { return probe_ && probe_(); }

private:
    explicit WaitingClient(Probe probe) : probe_(std::move(probe)) {}
    Probe probe_;
};

} // namespace velotrine
