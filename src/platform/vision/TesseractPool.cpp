// Engines on their own threads, a queue of jobs in front of them.
#include "platform/vision/TesseractPool.h"

#include <algorithm>
#include <atomic>

#include "log/Log.h"
#include "util/ThreadName.h"

namespace velotrine {

namespace {

const std::string kCannotStart = "text recognition cannot start: Tesseract found no English language data";

std::atomic<bool> failureLogged{false};

// The engine starts under way in the process, and whether the process is ending.
class EngineStarts {
public:
    static EngineStarts& shared() {
        static EngineStarts* const starts = new EngineStarts();
        return *starts;
    }

    // A new engine; nothing once the process is ending or when it cannot start.
    std::unique_ptr<TesseractEngine> start() {
        {
            std::lock_guard lock(mutex_);
            if (ending_) return nullptr;
            ++running_;
        }
        std::unique_ptr<TesseractEngine> engine = TesseractEngine::start();
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        ended_.notify_all();
        return engine;
    }

    void end() {
        std::unique_lock lock(mutex_);
        ending_ = true;
        ended_.wait(lock, [this] { return running_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
    bool ending_ = false;
};

} // namespace

void TesseractPool::endStarts() { EngineStarts::shared().end(); }

TesseractPool::TesseractPool(int engines) : size_(std::max(1, engines)) {}

TesseractPool::~TesseractPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::optional<std::string> TesseractPool::run(std::vector<Job> jobs) {
    std::unique_lock lock(mutex_);
    if (!ready(lock)) {
        if (!failureLogged.exchange(true)) log(kCannotStart);
        return kCannotStart;
    }
    std::size_t remaining = jobs.size();
    for (Job& job : jobs) tasks_.push_back({std::move(job), &remaining});
    work_.notify_all();
    done_.wait(lock, [&remaining] { return remaining == 0; });
    return std::nullopt;
}

void TesseractPool::forEach(int count, const std::function<void(int)>& part) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) part(i);
    };
    std::size_t remaining = 0;
    {
        std::unique_lock lock(mutex_);
        if (ready(lock)) {
            remaining = static_cast<std::size_t>(std::clamp(count - 1, 0, size_));
            for (std::size_t i = 0; i < remaining; ++i) tasks_.push_back({[&work](TesseractEngine&) { work(); }, &remaining});
            work_.notify_all();
        }
    }
    // The caller takes parts too: on a busy machine, where the engines' threads wait their turn
    // for a core, it does the work alone rather than wait for them.
    work();
    std::unique_lock lock(mutex_);
    remaining -= std::erase_if(tasks_, [&remaining](const Task& task) { return task.remaining == &remaining; });
    done_.wait(lock, [&remaining] { return remaining == 0; });
}

bool TesseractPool::ready(std::unique_lock<std::mutex>& lock) {
    if (threads_.empty()) {
        starting_ = size_;
        for (int i = 0; i < size_; ++i) threads_.emplace_back([this] { serve(); });
    }
    // The first engine to start serves while the others finish starting.
    done_.wait(lock, [this] { return serving_ > 0 || starting_ == 0; });
    return serving_ > 0;
}

void TesseractPool::serve() {
    setThreadName("velotrine.ocr");
    std::unique_ptr<TesseractEngine> engine = EngineStarts::shared().start();
    std::unique_lock lock(mutex_);
    --starting_;
    if (engine) ++serving_;
    done_.notify_all();
    if (!engine) return;
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task.job(*engine);
        lock.lock();
        if (--*task.remaining == 0) done_.notify_all();
    }
}

} // namespace velotrine
