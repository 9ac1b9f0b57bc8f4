// The semaphore's own timed wait measures real time.
#include "payments/Turnstile.h"

namespace velotrine {

bool SemaphoreTurnstile::enter(Seconds within) {
    if (!(within > Seconds::zero())) return semaphore_.try_acquire();
    return semaphore_.try_acquire_for(within);
}

} // namespace velotrine
