// A fixed number of Tesseract engines, each on a thread of its own, started on first use and kept warm.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/vision/TesseractEngine.h"

namespace velotrine {

class TesseractPool {
public:
    using Job = std::function<void(TesseractEngine&)>;

    // A warm engine with the English model takes about 11 MB (the first one about 20 MB, with what
    // the engines share); the engines stay for the life of the pool, however many threads
    // recognise at once.
    explicit TesseractPool(int engines);
    ~TesseractPool();
    TesseractPool(const TesseractPool&) = delete;
    TesseractPool& operator=(const TesseractPool&) = delete;

    // Runs every job on the first engine free, in the order given (jobs of callers that came
    // earlier first), and returns when all of them have run. When the engines cannot start (no
    // language data), runs none and returns why; the first failure of the process is logged.
    std::optional<std::string> run(std::vector<Job> jobs);

    // Runs part(0) … part(count - 1) on the caller's thread and the pool's (beside their engines),
    // and returns when all of them have run.
    void forEach(int count, const std::function<void(int)>& part);

    // For the end of the process: waits for the engines still starting and lets none start after
    // (an engine starting while exit destroys Tesseract's shared dictionary cache crashes in it).
    static void endStarts();

private:
    struct Task {
        Job job;
        std::size_t* remaining; // of the caller's jobs, on the caller's stack until they have all run
    };

    // Starts the engines on first use and waits until one serves; false when none could start.
    bool ready(std::unique_lock<std::mutex>& lock);
    void serve();

    const int size_;
    std::mutex mutex_;
    std::condition_variable work_; // a task came, or the pool stops
    std::condition_variable done_; // an engine started or failed, or a caller's last job ran
    std::deque<Task> tasks_;
    std::vector<std::thread> threads_;
    int starting_ = 0;
    int serving_ = 0;
    bool stopping_ = false;
};

} // namespace velotrine
