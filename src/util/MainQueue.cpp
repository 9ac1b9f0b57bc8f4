// The main queue: one ordered table of due work, run by whichever thread runs the queue.
#include "util/MainQueue.h"

#include <algorithm>

namespace velotrine {

namespace {

Clock::TimePoint::duration ticks(Seconds duration) {
    return std::chrono::duration_cast<Clock::TimePoint::duration>(std::max(duration, Seconds::zero()));
}

} // namespace

MainQueue& MainQueue::shared() {
    static auto* queue = new MainQueue();
    return *queue;
}

MainQueue::MainQueue(const Clock& clock) : clock_(clock) {}

void MainQueue::post(std::function<void()> work) { schedule(clock_.now(), {std::move(work)}); }

void MainQueue::after(Seconds delay, std::function<void()> work) {
    schedule(clock_.now() + ticks(delay), {std::move(work)});
}

void MainQueue::every(Seconds interval, std::function<void()> work) {
    interval = std::max(interval, Seconds(0.001));
    schedule(clock_.now() + ticks(interval), {std::move(work), interval});
}

// Notified under the lock: once the lock is released the queue may be gone (a stopped run()
// returns, and its owner destroys the queue). The waker is called on a copy of its own.
void MainQueue::schedule(Clock::TimePoint due, Item item) {
    std::function<void()> waker;
    {
        std::lock_guard lock(mutex_);
        pending_.emplace(Key{due, nextOrder_++}, std::move(item));
        waker = waker_;
        wake_.notify_one();
    }
    if (waker) waker();
}

bool MainQueue::takeDue(Key& key, Item& item) {
    auto first = pending_.begin();
    if (first == pending_.end() || first->first.first > clock_.now()) return false;
    key = first->first;
    item = std::move(first->second);
    pending_.erase(first);
    return true;
}

void MainQueue::runItem(const Key& key, Item item) {
    item.work();
    if (item.repeat <= Seconds::zero()) return;
    const auto interval = ticks(item.repeat);
    auto next = key.first + interval;
    const auto now = clock_.now();
    if (next <= now) next += interval * ((now - next) / interval + 1);
    schedule(next, std::move(item));
}

void MainQueue::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        Key key;
        Item item;
        if (takeDue(key, item)) {
            lock.unlock();
            runItem(key, std::move(item));
            lock.lock();
        } else if (pending_.empty()) {
            wake_.wait(lock);
        } else {
            wake_.wait_for(lock, pending_.begin()->first.first - clock_.now());
        }
    }
}

void MainQueue::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
}

void MainQueue::setWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(wake);
}

std::optional<Seconds> MainQueue::timeToNext() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    return std::max(Seconds(pending_.begin()->first.first - clock_.now()), Seconds::zero());
}

void MainQueue::runDue() {
    for (;;) {
        Key key;
        Item item;
        {
            std::lock_guard lock(mutex_);
            if (!takeDue(key, item)) return;
        }
        runItem(key, std::move(item));
    }
}

} // namespace velotrine
