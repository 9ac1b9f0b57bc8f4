// The main queue in virtual time: order, delays, repeating timers, and a real run stopped from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "util/MainQueue.h"

namespace velotrine {
namespace {

TEST(MainQueueTest, WorkRunsInDueOrderAndOnlyOnceDue) {
    ManualClock clock;
    MainQueue queue(clock);
    std::vector<std::string> ran;
    queue.after(Seconds(2), [&] { ran.push_back("after 2 s"); });
    queue.post([&] { ran.push_back("first"); });
    queue.after(Seconds(1), [&] { ran.push_back("after 1 s"); });
    queue.post([&] {
        ran.push_back("second");
        queue.post([&] { ran.push_back("posted by the second"); });
    });
    queue.runDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by the second"}));
    clock.advance(Seconds(1.5));
    queue.runDue();
    clock.advance(Seconds(0.5));
    queue.runDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by the second", "after 1 s", "after 2 s"}));
}

TEST(MainQueueTest, ARepeatingTimerBeatsOnItsIntervalAndSkipsWhatItMissed) {
    ManualClock clock;
    MainQueue queue(clock);
    std::vector<double> beats;
    queue.every(Seconds(1.5), [&] { beats.push_back(clock.elapsed().count()); });
    queue.runDue();
    EXPECT_TRUE(beats.empty());
    for (int step = 0; step < 4; ++step) {
        clock.advance(Seconds(0.75));
        queue.runDue();
    }
    EXPECT_EQ(beats, (std::vector<double>{1.5, 3.0}));
    // Busy for 5 s: one late beat, then the timer keeps its own rhythm again.
    clock.advance(Seconds(5));
    queue.runDue();
    clock.advance(Seconds(1.5));
    queue.runDue();
    EXPECT_EQ(beats, (std::vector<double>{1.5, 3.0, 8.0, 9.5}));
}

TEST(MainQueueConcurrencyTest, RunServesTheCallingThreadUntilStoppedFromAnother) {
    MainQueue queue;
    std::thread::id ranOn;
    queue.post([&] { ranOn = std::this_thread::get_id(); });
    queue.after(Seconds(0.05), [&] { std::thread([&] { queue.stop(); }).detach(); });
    queue.run();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
} // namespace velotrine
