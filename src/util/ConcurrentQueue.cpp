// The growing thread pool behind a concurrent queue.
#include "util/ConcurrentQueue.h"

#include <system_error>

#include "util/ThreadName.h"

namespace velotrine {

ConcurrentQueue::ConcurrentQueue(std::string label, Seconds idleTimeout, ThreadStarter startThread)
    : label_(std::move(label)), idleTimeout_(idleTimeout), startThread_(std::move(startThread)) {}

ConcurrentQueue::~ConcurrentQueue() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    drained_.wait(lock, [this] { return threads_ == 0; });
}

bool ConcurrentQueue::post(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    pending_.push_back(std::move(work));
    if (idle_ > static_cast<int>(pending_.size()) - 1) {
        lock.unlock();
        wake_.notify_one();
        return true;
    }
    ++threads_;
    try {
        startThread_([this] { runWorker(); });
    } catch (const std::system_error&) {
        // Nobody else is free to take it: it would wait for a busy thread for as long as that one blocks.
        --threads_;
        auto dropped = std::move(pending_.back());
        pending_.pop_back();
        lock.unlock(); // what the work holds may take locks of its own as it goes
        return false;
    }
    return true;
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
        work = nullptr; // what the work holds goes before the lock is taken again
        lock.lock();
    }
    --threads_;
    drained_.notify_all();
}

} // namespace velotrine
