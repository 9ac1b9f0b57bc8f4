// A serial queue: one thread that runs posted work in order, now or after a delay.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "util/Clock.h"

namespace velotrine {

class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }

    // Runs `work` on the queue's thread after everything posted before it.
    void post(std::function<void()> work);
    // Runs `work` on the queue's thread once `delay` has passed (real time).
    void after(Seconds delay, std::function<void()> work);
    // Runs `work` on the queue and waits for its result. Calling it from the queue's own
    // thread would wait for itself forever: that is a bug, and it asserts.
    template <typename Work>
    auto sync(Work&& work) -> std::invoke_result_t<Work> {
        using Result = std::invoke_result_t<Work>;
        assertNotOnQueue();
        std::packaged_task<Result()> task(std::forward<Work>(work));
        auto result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void run();
    void assertNotOnQueue() const;

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Keyed by due time, then by order of posting, so equal times keep their order.
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace velotrine
