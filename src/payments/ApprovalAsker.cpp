// The program's askers: the installed one, else the one that counts every question as not answered.
#include "payments/ApprovalAsker.h"

namespace velotrine {

UnansweredAsker& UnansweredAsker::shared() {
    static auto* asker = new UnansweredAsker;
    return *asker;
}

ProgramAsker& ProgramAsker::shared() {
    static auto* asker = new ProgramAsker;
    return *asker;
}

void ProgramAsker::install(ApprovalAsker* asker) { shared().installed_.store(asker); }

ApprovalAnswer ProgramAsker::ask(const ApprovalRequest& request, Clock::TimePoint deadline) {
    ApprovalAsker* asker = installed_.load();
    return (asker ? *asker : static_cast<ApprovalAsker&>(UnansweredAsker::shared())).ask(request, deadline);
}

} // namespace velotrine
