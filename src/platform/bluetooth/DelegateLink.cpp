// Posting a manager's callbacks to its delegate's queue.
#include "platform/bluetooth/DelegateLink.h"

#include "util/SerialQueue.h"

namespace velotrine {

void DelegateLink::post(Callback callback) {
    queue_.post([self = shared_from_this(), callback = std::move(callback)] {
        if (self->attached_) callback(self->delegate_, self->manager_);
    });
}

} // namespace velotrine
