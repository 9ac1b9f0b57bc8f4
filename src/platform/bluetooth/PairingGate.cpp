// The program's gate: the installed one, else the one that accepts.
#include "platform/bluetooth/PairingGate.h"

#include <atomic>

namespace velotrine {

namespace {

class ProgramGate final : public PairingGate {
public:
    void ask(const PairingQuestion& question, Answer answer) override { current().ask(question, std::move(answer)); }
    void withdraw(std::uint64_t id) override { current().withdraw(id); }
    std::atomic<PairingGate*> installed{nullptr};

private:
    PairingGate& current() {
        PairingGate* gate = installed.load();
        return gate ? *gate : AcceptingPairingGate::shared();
    }
};

ProgramGate& programGate() {
    static auto* gate = new ProgramGate;
    return *gate;
}

} // namespace

AcceptingPairingGate& AcceptingPairingGate::shared() {
    static auto* gate = new AcceptingPairingGate;
    return *gate;
}

PairingGate& PairingGate::program() { return programGate(); }

void PairingGate::install(PairingGate* gate) { programGate().installed.store(gate); }

} // namespace velotrine
