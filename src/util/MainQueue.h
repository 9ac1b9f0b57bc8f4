// The main thread's work: run now, after a delay or again and again, on the thread that runs the queue.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "util/Clock.h"

namespace velotrine {

class MainQueue {
public:
    // The process's main queue; created on first use, never destroyed.
    static MainQueue& shared();
    // Due times are read on `clock` (tests pass a manual clock and call runDue()).
    explicit MainQueue(const Clock& clock = SystemClock::shared());
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // Each of these may be called from any thread; work runs in due order, equal times in the
    // order they were given.
    void post(std::function<void()> work);
    void after(Seconds delay, std::function<void()> work);
    // Runs `work` every `interval` (at least a millisecond), the first time one interval from now.
    // Beats missed while the queue was busy are skipped, not made up.
    void every(Seconds interval, std::function<void()> work);

    // Runs the queue's work on the calling thread until stop(); that thread is the main thread.
    void run();
    // Makes run() return once the work in hand is done, for good. Callable from any thread, also
    // before run().
    void stop();
    // Runs, on the calling thread, everything that is due now, including work that becomes due
    // while it runs. Never waits.
    void runDue();

    // For another event loop that runs the queue instead of run() (the graphical app's): `wake`
    // is called, on the thread that gave the work, each time work is given; the loop then calls
    // runDue() on the main thread and again once timeToNext() has passed. Set it before other
    // threads give work.
    void setWaker(std::function<void()> wake);
    // How long until the earliest work is due (zero when it is due now); nothing when there is none.
    std::optional<Seconds> timeToNext();

private:
    struct Item {
        std::function<void()> work;
        Seconds repeat{0}; // zero: runs once
    };
    using Key = std::pair<Clock::TimePoint, std::uint64_t>;

    void schedule(Clock::TimePoint due, Item item);
    // The first item that is due now, taken off the queue; the caller holds `mutex_`.
    bool takeDue(Key& key, Item& item);
    void runItem(const Key& key, Item item);

    const Clock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, Item> pending_;
    std::uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::function<void()> waker_;
};

} // namespace velotrine
