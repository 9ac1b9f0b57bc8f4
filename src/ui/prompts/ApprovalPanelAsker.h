// The payment gate's way to ask the owner: the approval panel on the main thread, while the
// asking request thread waits for the answer or the deadline.
#pragma once

#include <functional>

#include "payments/ApprovalAsker.h"
#include "ui/prompts/ApprovalServices.h"

namespace velotrine {

class ApprovalPanelAsker final : public ApprovalAsker {
public:
    // The graphical app's asker, over the desktop's services; made on first use.
    static ApprovalPanelAsker& shared();
    explicit ApprovalPanelAsker(ApprovalServices services);

    // Never on the main thread, which has to show the panel while this waits. The answer is the
    // owner's first one, or `timeout` once `deadline` has passed.
    ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint deadline) override;

private:
    ApprovalServices services_;
};

} // namespace velotrine
