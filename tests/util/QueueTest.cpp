// Serial queues keep order; concurrent queues never make blocking work wait for other work.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <system_error>
#include <vector>

#include "util/ConcurrentQueue.h"
#include "util/SerialQueue.h"

namespace velotrine {
namespace {

TEST(SerialQueueTest, RunsWorkInOrderAndDelayedWorkWhenDue) {
    SerialQueue queue("test.serial");
    std::vector<int> order;
    queue.after(Seconds(0.05), [&] { order.push_back(3); });
    queue.post([&] { order.push_back(1); });
    queue.post([&] { order.push_back(2); });
    queue.after(Seconds(0.10), [&] { order.push_back(4); });
    while (queue.sync([&] { return order.size(); }) < 4) SystemClock::shared().sleep(Seconds(0.01));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.sync([] { return 7; }), 7);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_TRUE(queue.sync([&] { return queue.isCurrent(); }));
}

TEST(SerialQueueDeathTest, SyncFromItsOwnThreadIsABug) {
    EXPECT_DEATH(
        {
            SerialQueue queue("test.self");
            queue.sync([&] { queue.sync([] {}); });
        },
        "sync called from its own thread");
}

TEST(ConcurrentQueueConcurrencyTest, BlockingWorkRunsSideBySide) {
    ConcurrentQueue queue("test.concurrent");
    constexpr int count = 4;
    std::latch allStarted(count);
    std::latch done(count);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(queue.post([&] {
            allStarted.arrive_and_wait(); // only returns when every task runs at the same time
            done.count_down();
        }));
    }
    done.wait();
}

TEST(ConcurrentQueueConcurrencyTest, WorkNoThreadCanTakeIsRefusedAndTheQueueGoesOn) {
    bool starved = false; // read and written on this thread only: post() starts threads on its caller's
    ConcurrentQueue queue("test.starved", Seconds(30), [&](std::function<void()> body) {
        if (starved) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        startDetachedThread(std::move(body));
    });
    std::latch release(1);
    ASSERT_TRUE(queue.post([&] { release.wait(); }));
    starved = true;
    std::atomic<bool> ran{false};
    EXPECT_FALSE(queue.post([&] { ran = true; }));
    starved = false;
    release.count_down();
    std::promise<void> done;
    ASSERT_TRUE(queue.post([&] { done.set_value(); }));
    done.get_future().wait();
    EXPECT_FALSE(ran);
    // Leaving the scope waits for every thread the queue counts: a miscount never returns.
}

} // namespace
} // namespace velotrine
