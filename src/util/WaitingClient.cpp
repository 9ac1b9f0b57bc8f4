// The current thread's waiting client, taken from its innermost scope.
#include "util/WaitingClient.h"

namespace velotrine {

WaitingClient WaitingClient::current() {
    const Scope* scope = ThreadScope<Scope>::current();
    return WaitingClient(scope ? scope->probe_ : Probe{});
}

} // namespace velotrine
