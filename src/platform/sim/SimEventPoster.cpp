// The recording input device.
#include "platform/sim/SimEventPoster.h"

namespace velotrine {

void SimEventPoster::setTrusted(bool trusted) {
    std::lock_guard lock(mutex_);
    trusted_ = trusted;
}

std::vector<SimEventPoster::Event> SimEventPoster::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool SimEventPoster::trusted() {
    std::lock_guard lock(mutex_);
    return trusted_;
}

bool SimEventPoster::post(const MouseEvent& event) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(event);
    return true;
}

bool SimEventPoster::post(const KeyEvent& event) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(event);
    return true;
}

} // namespace velotrine
