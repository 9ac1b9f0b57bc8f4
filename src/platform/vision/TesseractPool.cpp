// Engines on threads of their own, a queue of jobs in front of them, and the look that gives the spare ones back.
#include "platform/vision/TesseractPool.h"

#include <algorithm>
#include <atomic>

#include <malloc.h>

#include "log/Log.h"
#include "platform/vision/OpenMPThreadLimit.h"
#include "util/ThreadName.h"

namespace velotrine {

namespace {

const std::string kCannotStart = "text recognition cannot start: Tesseract found no English language data";

std::atomic<bool> failureLogged{false};

// The engines starting or going in the process, and whether the process is ending: an engine
// reads Tesseract's shared dictionary cache as it starts and writes it as it goes, and exit
// destroys that cache.
class EngineChanges {
public:
    static EngineChanges& shared() {
        static EngineChanges* const changes = new EngineChanges();
        return *changes;
    }

    // A new engine, made by `make`; nothing once the process is ending or when it cannot start.
    std::unique_ptr<TesseractEngine> start(std::unique_ptr<TesseractEngine> (*make)() = TesseractEngine::start) {
        if (!begin()) return nullptr;
        std::unique_ptr<TesseractEngine> engine = make();
        finish();
        return engine;
    }

    // Destroys the engine; once the process is ending it is left to the exit instead.
    void stop(std::unique_ptr<TesseractEngine> engine) {
        if (!begin()) {
            static_cast<void>(engine.release());
            return;
        }
        engine.reset();
        finish();
    }

    void end() {
        std::unique_lock lock(mutex_);
        ending_ = true;
        finished_.wait(lock, [this] { return running_ == 0; });
    }

private:
    bool begin() {
        std::lock_guard lock(mutex_);
        if (ending_) return false;
        ++running_;
        return true;
    }

    void finish() {
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        finished_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable finished_;
    int running_ = 0;
    bool ending_ = false;
};

// The allocator keeps what a thread freed for the next allocations; the engines given back and
// their threads' own data are memory the process no longer needs at all.
// One at a time: the first call sets up the allocator's own state, which nothing else does in a
// process whose allocations go elsewhere (the sanitizers').
void releaseFreedMemory() {
    static std::mutex releasing;
    std::lock_guard lock(releasing);
    ::malloc_trim(0);
}

// How soon after engines were given back their threads are joined and their memory released.
constexpr Seconds tidyAfter{1};

} // namespace

void TesseractPool::endStarts() { EngineChanges::shared().end(); }

TesseractPool::TesseractPool(int engines, const Clock& clock, MainQueue& timers)
    : size_(std::max(1, engines)), clock_(clock), timers_(timers), self_(std::make_shared<TesseractPool*>(this)) {}

// A look still pending on the timers finds the pool gone; the pool is destroyed on the thread that
// runs its timers, or never (the process's own).
TesseractPool::~TesseractPool() {
    {
        std::lock_guard lock(mutex_);
        self_.reset();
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
    queued();
    work_.notify_all();
    done_.wait(lock, [&remaining] { return remaining == 0; });
    return std::nullopt;
}

std::optional<std::string> TesseractPool::layOut(const Job& job) {
    std::unique_ptr<TesseractEngine> engine;
    {
        std::lock_guard lock(mutex_);
        if (!layoutEngines_.empty()) {
            engine = std::move(layoutEngines_.back());
            layoutEngines_.pop_back();
        }
    }
    if (!engine) engine = EngineChanges::shared().start(TesseractEngine::startForLayout);
    if (!engine) return kCannotStart;
    OpenMPThreadLimit::applyToThisThread();
    job(*engine);
    std::lock_guard lock(mutex_);
    layoutEngines_.push_back(std::move(engine));
    return std::nullopt;
}

void TesseractPool::forEach(int count, const std::function<void(int)>& part) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) part(i);
    };
    std::size_t remaining = 0;
    {
        std::lock_guard lock(mutex_);
        startOnFirstUse();
        // Engines still starting do not hold the caller up: it does the parts alone meanwhile.
        if (serving_ > 0) {
            remaining = static_cast<std::size_t>(std::clamp(count - 1, 0, size_));
            for (std::size_t i = 0; i < remaining; ++i) tasks_.push_back({[&work](TesseractEngine&) { work(); }, &remaining});
            queued();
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

void TesseractPool::warmUp() {
    std::lock_guard lock(mutex_);
    needAll();
}

int TesseractPool::serving() const {
    std::lock_guard lock(mutex_);
    return serving_;
}

void TesseractPool::startOnFirstUse() {
    if (serving_ + starting_ == 0 && !cannotStart_) needAll();
}

void TesseractPool::joinFinished() {
    for (std::thread::id id : finished_) {
        auto thread = std::find_if(threads_.begin(), threads_.end(), [id](const std::thread& t) { return t.get_id() == id; });
        thread->join();
        threads_.erase(thread);
    }
    finished_.clear();
}

void TesseractPool::queued() {
    if (tasks_.size() + running_ > 1) needAll();
}

void TesseractPool::needAll() {
    lastNeed_ = clock_.now();
    serving_ += givingBack_; // engines that have not gone yet serve on
    givingBack_ = 0;
    if (!cannotStart_) {
        joinFinished();
        for (int missing = size_ - serving_ - starting_; missing > 0; --missing) {
            ++starting_;
            threads_.emplace_back([this] { keepEngine(); });
        }
    }
    scheduleLook(keepWarm);
}

void TesseractPool::scheduleLook(Seconds delay) {
    if (lookPending_) return;
    lookPending_ = true;
    timers_.after(delay, [pool = std::weak_ptr<TesseractPool*>(self_)] {
        if (auto alive = pool.lock()) (*alive)->lookAtIdleness();
    });
}

bool TesseractPool::ready(std::unique_lock<std::mutex>& lock) {
    startOnFirstUse();
    // The first engine to start serves while the others finish starting.
    done_.wait(lock, [this] { return serving_ > 0 || starting_ == 0; });
    return serving_ > 0;
}

void TesseractPool::lookAtIdleness() {
    std::unique_lock lock(mutex_);
    lookPending_ = false;
    if (stopping_) return;
    if (!finished_.empty()) {
        // The threads of the engines given back are gone, and with them what they held of their own.
        joinFinished();
        lock.unlock();
        releaseFreedMemory();
        lock.lock();
    }
    if (serving_ + starting_ <= 1) return;
    const Clock::TimePoint now = clock_.now();
    if (tasks_.size() + running_ > 1) lastNeed_ = now;
    const Seconds idle = now - lastNeed_;
    if (idle < keepWarm || starting_ > 0) return scheduleLook(keepWarm - std::min(idle, keepWarm));
    givingBack_ += serving_ - 1;
    serving_ = 1;
    work_.notify_all();
    scheduleLook(tidyAfter);
}

void TesseractPool::keepEngine() {
    setThreadName("velotrine.ocr");
    OpenMPThreadLimit::applyToThisThread();
    std::unique_ptr<TesseractEngine> engine = EngineChanges::shared().start();
    std::unique_lock lock(mutex_);
    --starting_;
    if (engine) {
        ++serving_;
        done_.notify_all();
        serve(lock, *engine);
        const bool givenBack = !stopping_;
        lock.unlock();
        EngineChanges::shared().stop(std::move(engine));
        if (givenBack) releaseFreedMemory();
        lock.lock();
    } else {
        cannotStart_ = true;
        done_.notify_all();
    }
    // From here on the thread needs nothing of the pool: it can be joined while the lock is held.
    finished_.push_back(std::this_thread::get_id());
}

void TesseractPool::serve(std::unique_lock<std::mutex>& lock, TesseractEngine& engine) {
    while (true) {
        work_.wait(lock, [this] { return stopping_ || givingBack_ > 0 || !tasks_.empty(); });
        if (givingBack_ > 0) {
            --givingBack_;
            return;
        }
        if (tasks_.empty()) {
            --serving_;
            return;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        ++running_;
        lock.unlock();
        task.job(engine);
        task.job = nullptr; // what the job holds goes before the lock is taken again
        lock.lock();
        --running_;
        if (--*task.remaining == 0) done_.notify_all();
    }
}

} // namespace velotrine
