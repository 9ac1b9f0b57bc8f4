// The growing thread pool behind a concurrent queue.
#include "util/ConcurrentQueue.h"

#include <thread>

#include "util/ThreadName.h"

namespace velotrine {

ConcurrentQueue::ConcurrentQueue(std::string label, Seconds idleTimeout)
    : label_(std::move(label)), idleTimeout_(idleTimeout) {}

ConcurrentQueue::~ConcurrentQueue() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    drained_.wait(lock, [this] { return threads_ == 0; });
}

void ConcurrentQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (idle_ > static_cast<int>(pending_.size()) - 1) {
        wake_.notify_one();
        return;
    }
    ++threads_;
    std::thread([this] { runWorker(); }).detach();
}

void ConcurrentQueue::runWorker() {
    setThreadName(label_);
    std::unique_lock lock(mutex_);
    while (true) {
        if (pending_.empty()) {
            if (stopping_) break;
            ++idle_;
            bool woken = wake_.wait_for(lock, idleTimeout_, [this] { return !pending_.empty() || stopping_; });
            --idle_;
            if (!woken) break;
            continue;
        }
        auto work = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
    --threads_;
    drained_.notify_all();
}

} // namespace velotrine
