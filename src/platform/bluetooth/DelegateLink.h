// Delivers a peripheral manager's callbacks on its delegate's queue, and none once the delegate is detached.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/bluetooth/PeripheralManager.h"

namespace velotrine {

class DelegateLink : public std::enable_shared_from_this<DelegateLink> {
public:
    using Callback = std::function<void(PeripheralManagerDelegate&, PeripheralManager&)>;

    DelegateLink(PeripheralManager& manager, PeripheralManagerDelegate& delegate, SerialQueue& queue)
        : manager_(manager), delegate_(delegate), queue_(queue) {}

    // Runs `callback` on the delegate's queue unless the link is detached by then. Callbacks keep
    // the link alive, so a manager gone in between is never touched.
    void post(Callback callback);
    // Called by the manager (on the delegate's queue) when it detaches or goes away.
    void detach() { attached_ = false; }
    bool isAttached() const { return attached_; }

private:
    PeripheralManager& manager_;
    PeripheralManagerDelegate& delegate_;
    SerialQueue& queue_;
    std::atomic<bool> attached_{true};
};

} // namespace velotrine
