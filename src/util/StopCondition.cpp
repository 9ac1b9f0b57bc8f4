// Asking a stop condition, and remembering in its scope that it stopped the work.
#include "util/StopCondition.h"

namespace velotrine {

bool StopCondition::reached() const {
    if (!scope_ || !scope_->probe_ || !scope_->probe_()) return false;
    scope_->stopped_ = true;
    return true;
}

} // namespace velotrine
