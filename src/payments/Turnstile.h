// Admits one holder at a time; waiting for a turn is bounded.
#pragma once

#include <semaphore>

#include "util/Clock.h"

namespace velotrine {

class Turnstile {
public:
    virtual ~Turnstile() = default;
    // Waits at most `within` for the turn; false when the wait ran out (the turn was not taken).
    virtual bool enter(Seconds within) = 0;
    virtual void leave() = 0;
};

// The real one, on a semaphore of one.
class SemaphoreTurnstile final : public Turnstile {
public:
    bool enter(Seconds within) override;
    void leave() override { semaphore_.release(); }

private:
    std::binary_semaphore semaphore_{1};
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
