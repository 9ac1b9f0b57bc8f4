// How the pairing agent asks the owner whether a new device may pair.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "util/Clock.h"

namespace velotrine {

// One device that asks to pair.
struct PairingQuestion {
    std::uint64_t id = 0;
    std::string name;    // what the device calls itself, control characters made spaces; may be empty
    std::string address; // "AA:BB:CC:DD:EE:FF"
    std::optional<std::uint32_t> passkey; // the code both sides show, when the pairing compares one
    Clock::TimePoint deadline;            // no answer by then means no
};

class PairingGate {
public:
    using Answer = std::function<void(bool connect)>;

    virtual ~PairingGate() = default;
    // Puts the question to the owner and returns at once. `answer` may be called once, from any
    // thread, also before `ask` returns.
    virtual void ask(const PairingQuestion& question, Answer answer) = 0;
    // The question is settled without the owner (or after their answer): take it away. Asking
    // about a question that is gone is harmless.
    virtual void withdraw(std::uint64_t id) = 0;

    // The gate of the process: the one the graphical app installs (its question window), and
    // until then, or in an engine without it, the accepting one.
    static PairingGate& program();
    // `gate` lives as long as the process; nullptr goes back to the accepting gate.
    static void install(PairingGate* gate);
};

// The gate of an engine that has no window to ask in: every device that asks inside the pairing
// window may pair. The agent logs each one.
class AcceptingPairingGate final : public PairingGate {
public:
    static AcceptingPairingGate& shared();
    void ask(const PairingQuestion&, Answer answer) override { answer(true); }
    void withdraw(std::uint64_t) override {}
};

} // namespace velotrine
