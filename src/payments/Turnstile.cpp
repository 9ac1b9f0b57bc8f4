// The line of a fair turnstile: a turn goes to the oldest ticket still waiting.
#include "payments/Turnstile.h"

#include <algorithm>
#include <chrono>

namespace velotrine {

bool FairTurnstile::enter(Seconds within) {
    std::unique_lock lock(mutex_);
    if (!(within > Seconds::zero())) {
        if (taken_ || !line_.empty()) return false;
        taken_ = true;
        return true;
    }
    const std::uint64_t ticket = nextTicket_++;
    line_.push_back(ticket);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(within);
    const bool turn = moved_.wait_until(lock, deadline, [&] { return !taken_ && line_.front() == ticket; });
    if (turn) {
        line_.pop_front();
        taken_ = true;
        return true;
    }
    line_.erase(std::find(line_.begin(), line_.end(), ticket));
    moved_.notify_all(); // the next in line may be at the front of a free turnstile now
    return false;
}

void FairTurnstile::leave() {
    {
        std::lock_guard lock(mutex_);
        taken_ = false;
    }
    moved_.notify_all();
}

std::size_t FairTurnstile::waiting() const {
    std::lock_guard lock(mutex_);
    return line_.size();
}

} // namespace velotrine
