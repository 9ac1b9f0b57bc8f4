// Admits one holder at a time; waiting for a turn is bounded.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "util/Clock.h"

namespace velotrine {

class Turnstile {
public:
    virtual ~Turnstile() = default;
    // Waits at most `within` for the turn; false when the wait ran out (the turn was not taken).
    virtual bool enter(Seconds within) = 0;
    virtual void leave() = 0;
};

// The real one: first come, first served. Each caller takes a ticket and waits in line in real
// time; one whose wait runs out leaves the line, and those behind it move up.
class FairTurnstile final : public Turnstile {
public:
    bool enter(Seconds within) override;
    void leave() override;
    // How many callers wait in line now.
    std::size_t waiting() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable moved_; // the turn was given back or the line changed
    std::deque<std::uint64_t> line_; // tickets in the order they were taken
    std::uint64_t nextTicket_ = 0;
    bool taken_ = false;
};

// Holds a taken turn and gives it back on every way out of the scope, exceptions included.
class TurnHeld {
public:
    explicit TurnHeld(Turnstile& turnstile) : turnstile_(turnstile) {}
    ~TurnHeld() { turnstile_.leave(); }
    TurnHeld(const TurnHeld&) = delete;
    TurnHeld& operator=(const TurnHeld&) = delete;

private:
    Turnstile& turnstile_;
};

} // namespace velotrine
