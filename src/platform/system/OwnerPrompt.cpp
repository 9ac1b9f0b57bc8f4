// Without a window system to ask on, no question gets an answer, so nothing that needs one changes.
#include "platform/system/OwnerPrompt.h"

#include <atomic>

namespace velotrine {

namespace {

class NobodyToAsk final : public OwnerPrompt {
public:
    std::optional<int> ask(const Question&) override { return std::nullopt; }
};

std::atomic<OwnerPrompt*> installed{nullptr};

} // namespace

OwnerPrompt& OwnerPrompt::shared() {
    if (OwnerPrompt* prompt = installed.load()) return *prompt;
    static auto* nobody = new NobodyToAsk();
    return *nobody;
}

void OwnerPrompt::install(OwnerPrompt* prompt) { installed.store(prompt); }

} // namespace velotrine
