// Tesseract engines on threads of their own: kept warm while recognitions need them side by side, all but one given back once none has for a minute.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/vision/TesseractEngine.h"
#include "util/Clock.h"
#include "util/MainQueue.h"

namespace velotrine {

class TesseractPool {
public:
    using Job = std::function<void(TesseractEngine&)>;

    // A warm engine with the English model takes about 11 MB (the first one about 20 MB, with what
    // the engines share). After this long without a recognition that needed more than one engine
    // at a time, all but one are given back; they start again when work needs them.
    static constexpr Seconds keepWarm{60};

    // Up to `engines` engines, started on first use. Idle time is read on `clock`, and the look
    // that gives engines back runs on `timers` (the process's main queue, where the main queue
    // runs; tests pass one on a manual clock and run what is due).
    explicit TesseractPool(int engines, const Clock& clock = SystemClock::shared(), MainQueue& timers = MainQueue::shared());
    ~TesseractPool();
    TesseractPool(const TesseractPool&) = delete;
    TesseractPool& operator=(const TesseractPool&) = delete;

    // Runs every job on the first engine free, in the order given (jobs of callers that came
    // earlier first), and returns when all of them have run. When the engines cannot start (no
    // language data), runs none and returns why; the first failure of the process is logged.
    std::optional<std::string> run(std::vector<Job> jobs);

    // Runs `job` on the caller's thread, on an engine that only lays screens out: it needs no
    // model, so nothing waits for the pool's engines to start. Such engines are kept for the next
    // callers. The error when none can start (the process is ending).
    std::optional<std::string> layOut(const Job& job);

    // Runs part(0) … part(count - 1) on the caller's thread and the pool's (beside their engines),
    // and returns when all of them have run.
    void forEach(int count, const std::function<void(int)>& part);

    // Starts every engine now, side by side, and returns at once: for a caller that knows a
    // recognition is coming and has its picture to read meanwhile.
    void warmUp();

    // Engines that take work now.
    int serving() const;

    // For the end of the process: waits for the engines still starting or being given back, and
    // lets none start or go after (Tesseract's shared dictionary cache, which exit destroys, is
    // read by an engine that starts and written by one that goes).
    static void endStarts();

private:
    struct Task {
        Job job;
        std::size_t* remaining; // of the caller's jobs, on the caller's stack until they have all run
    };

    // The caller holds mutex_ for each of these.
    // A pool without engines starts them all.
    void startOnFirstUse();
    // Tasks were queued: work that keeps more than one engine busy wants them all.
    void queued();
    // Starts every engine that is missing, each on a new thread of its own, side by side.
    void needAll();
    // Joins the threads whose engines have gone.
    void joinFinished();
    void scheduleLook(Seconds delay);

    // Starts the engines on first use and waits until one serves; false when none could start.
    bool ready(std::unique_lock<std::mutex>& lock);
    // On `timers`: gives back all engines but one once no more than one has been needed for
    // `keepWarm`, and a moment later joins their threads and releases what they held.
    void lookAtIdleness();
    // A thread of the pool: starts its engine, serves with it until it is given back (or the pool
    // stops), then destroys it and ends.
    void keepEngine();
    // Serves tasks until the engine is given back or the pool stops; with mutex_ held.
    void serve(std::unique_lock<std::mutex>& lock, TesseractEngine& engine);

    const int size_;
    const Clock& clock_;
    MainQueue& timers_;
    mutable std::mutex mutex_;
    std::condition_variable work_; // a task came, an engine is to be given back, or the pool stops
    std::condition_variable done_; // an engine started or failed, or a caller's last job ran
    std::deque<Task> tasks_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> finished_; // threads that have ended or are ending, to be joined
    std::vector<std::unique_ptr<TesseractEngine>> layoutEngines_; // idle ones
    std::size_t running_ = 0; // tasks an engine runs now
    int starting_ = 0;
    int serving_ = 0;
    int givingBack_ = 0; // engines to give back, not yet taken up by their threads
    bool cannotStart_ = false;
    bool stopping_ = false;
    Clock::TimePoint lastNeed_{}; // when work last kept more than one engine busy
    bool lookPending_ = false;
    std::shared_ptr<TesseractPool*> self_; // what a pending look holds; gone with the pool
};

} // namespace velotrine
