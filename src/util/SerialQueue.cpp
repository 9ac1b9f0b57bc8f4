// The serial queue's thread.
#include "util/SerialQueue.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "util/ThreadName.h"

namespace velotrine {

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)) {
    thread_ = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        if (isCurrent()) thread_.detach();
        else thread_.join();
    }
}

void SerialQueue::post(std::function<void()> work) {
    after(Seconds::zero(), std::move(work));
}

void SerialQueue::after(Seconds delay, std::function<void()> work) {
    auto due = std::chrono::steady_clock::now();
    if (delay > Seconds::zero()) due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay);
    {
        std::lock_guard lock(mutex_);
        pending_.emplace(due, std::move(work));
    }
    wake_.notify_one();
}

void SerialQueue::assertNotOnQueue() const {
    if (isCurrent()) {
        std::fprintf(stderr, "SerialQueue %s: sync called from its own thread\n", label_.c_str());
        std::abort();
    }
}

void SerialQueue::run() {
    setThreadName(label_);
    std::unique_lock lock(mutex_);
    while (true) {
        if (stopping_) return;
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = pending_.begin();
        if (first->first > std::chrono::steady_clock::now()) {
            wake_.wait_until(lock, first->first);
            continue;
        }
        auto work = std::move(first->second);
        pending_.erase(first);
        lock.unlock();
        work();
        lock.lock();
    }
}

} // namespace velotrine
