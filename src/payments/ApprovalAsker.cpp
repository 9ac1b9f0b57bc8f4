// The program's asker until a question can be shown on screen.
#include "payments/ApprovalAsker.h"

namespace velotrine {

UnansweredAsker& UnansweredAsker::shared() {
    static auto* asker = new UnansweredAsker;
    return *asker;
}

} // namespace velotrine
