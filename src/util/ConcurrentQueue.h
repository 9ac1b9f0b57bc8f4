// A concurrent queue: posted work runs at once on an idle thread, or on a new one when all are busy,
// so work that blocks for long (a gesture, a question to the owner) never holds up other work.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "util/Clock.h"
#include "util/ThreadStarter.h"

namespace velotrine {

class ConcurrentQueue {
public:
    // Threads that stay idle for `idleTimeout` end; the queue starts new ones with `startThread`
    // as needed.
    explicit ConcurrentQueue(std::string label, Seconds idleTimeout = Seconds(30),
                             ThreadStarter startThread = startDetachedThread);
    ~ConcurrentQueue();
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    const std::string& label() const { return label_; }
    // Runs `work` on an idle thread, or on a new one. False, with `work` dropped, when every
    // thread is busy and the system gives no new one: the caller answers for it.
    [[nodiscard]] bool post(std::function<void()> work);

private:
    void runWorker();

    std::string label_;
    Seconds idleTimeout_;
    ThreadStarter startThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::function<void()>> pending_;
    int idle_ = 0;
    int threads_ = 0;
    bool stopping_ = false;
};

} // namespace velotrine
