// A few threads kept for one picture's work cut into bands, so that a large picture is scaled by
// several cores at once without starting a thread each time.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velotrine {

class BandPool {
public:
    // The process's pool: up to three threads besides the caller's, started on first use.
    static BandPool& shared();

    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // How many bands run at once: the pool's threads and the caller's.
    int width() const { return static_cast<int>(threads_.size()) + 1; }

    // Runs band(0) … band(count - 1), the caller's thread taking its share, and returns when all of
    // them have run. Callers at the same time share the threads, first come first served.
    void run(int count, const std::function<void(int)>& band);

private:
    struct Job {
        const std::function<void(int)>* band;
        int count;
        int next = 0;    // the first band nobody has taken
        int running = 0; // bands taken and not yet finished
    };

    // Takes the next band of `job` (the caller holds the lock) and runs it unlocked.
    void runNextBand(Job& job, std::unique_lock<std::mutex>& lock);
    void serve();

    std::mutex mutex_;
    std::condition_variable work_; // a job came, or the pool stops
    std::condition_variable done_; // a band finished
    std::deque<Job*> jobs_;        // jobs with bands nobody has taken, on their callers' stacks
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace velotrine
