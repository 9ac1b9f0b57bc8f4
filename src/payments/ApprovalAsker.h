// How the payment gate puts one question to the owner and waits for the answer.
#pragma once

#include <atomic>
#include <string>

#include "util/Clock.h"

namespace velotrine {

enum class ApprovalAnswer { approve, deny, timeout };

// One payment question.
struct ApprovalRequest {
    std::string title;   // the question in large type
    std::string what;    // what the AI wants to do, phrased to follow "Your AI wants to "
    std::string summary; // what the screen shows
    std::string why;     // the screen rules' reason; kept for the log, not shown
};

class ApprovalAsker {
public:
    virtual ~ApprovalAsker() = default;
    // Blocks the calling thread until the owner answers or `deadline` (on the gate's clock) passes.
    virtual ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint deadline) = 0;
};

// The asker of a program that has no way to show a question: nobody can answer, so every
// question counts as not answered, which the gate treats as a no. Nothing that could pay passes.
class UnansweredAsker final : public ApprovalAsker {
public:
    static UnansweredAsker& shared();
    ApprovalAnswer ask(const ApprovalRequest&, Clock::TimePoint) override { return ApprovalAnswer::timeout; }
};

// The asker of the process's gate: the one the graphical app installs (its approval panel), and
// until then, or in a program without one, the unanswered asker.
class ProgramAsker final : public ApprovalAsker {
public:
    static ProgramAsker& shared();
    // `asker` lives as long as the process; nullptr goes back to the unanswered asker.
    static void install(ApprovalAsker* asker);
    ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint deadline) override;

private:
    std::atomic<ApprovalAsker*> installed_{nullptr};
};

} // namespace velotrine
