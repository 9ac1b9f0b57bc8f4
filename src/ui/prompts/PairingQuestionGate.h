// The graphical app's way to ask whether a new device may pair: a question window on the main
// thread for each device that asks, while the agent goes on with its work.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/bluetooth/PairingGate.h"
#include "ui/prompts/PairingQuestionWindow.h"

namespace velotrine {

class PairingQuestionGate final : public PairingGate {
public:
    // The app's gate, on the real clock; made on first use.
    static PairingQuestionGate& shared();
    explicit PairingQuestionGate(const Clock& clock);

    // From any thread; the window opens on the main thread.
    void ask(const PairingQuestion& question, Answer answer) override;
    void withdraw(std::uint64_t id) override;

    // The window of an open question; main thread only.
    PairingQuestionWindow* window(std::uint64_t id) const;

private:
    const Clock& clock_;
    std::map<std::uint64_t, std::unique_ptr<PairingQuestionWindow>> windows_; // main thread only
};

} // namespace velotrine
