// The bands of a job are handed out one at a time to whoever is free: the pool's threads and the
// job's caller, who therefore never waits on threads busy with another caller's job.
#include "platform/image/BandPool.h"

#include <algorithm>

namespace velotrine {

BandPool& BandPool::shared() {
    static BandPool pool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) - 1);
    return pool;
}

BandPool::BandPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BandPool::run(int count, const std::function<void(int)>& band) {
    if (count <= 0) return;
    if (count == 1 || threads_.empty()) {
        for (int i = 0; i < count; ++i) band(i);
        return;
    }
    Job job{&band, count};
    std::unique_lock lock(mutex_);
    jobs_.push_back(&job);
    work_.notify_all();
    while (job.next < job.count) runNextBand(job, lock);
    done_.wait(lock, [&] { return job.running == 0; });
}

void BandPool::runNextBand(Job& job, std::unique_lock<std::mutex>& lock) {
    const int index = job.next++;
    if (job.next == job.count) jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
    ++job.running;
    lock.unlock();
    (*job.band)(index);
    lock.lock();
    if (--job.running == 0 && job.next == job.count) done_.notify_all();
}

void BandPool::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        runNextBand(*jobs_.front(), lock);
    }
}

} // namespace velotrine
