// The payment gate's turnstile: one holder at a time, turns in the order callers came, bounded waits.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "payments/Turnstile.h"

namespace velotrine {
namespace {

constexpr Seconds longWait{60};

// Callers that each wait for a turn on their own thread, started one at a time so that each is in
// line before the next comes; each turn is recorded, then given back at once.
class Line {
public:
    explicit Line(FairTurnstile& turnstile) : turnstile_(turnstile) {}
    ~Line() {
        for (auto& caller : callers_) caller.join();
    }
    // Returns once the caller waits in line (or has its answer already).
    std::future<bool> join(int name, Seconds within = longWait) {
        const std::size_t ahead = turnstile_.waiting();
        auto answer = std::make_shared<std::promise<bool>>();
        auto future = answer->get_future();
        callers_.emplace_back([this, name, within, answer] {
            const bool turn = turnstile_.enter(within);
            if (turn) {
                {
                    std::lock_guard lock(mutex_);
                    order_.push_back(name);
                }
                turnstile_.leave();
            }
            answer->set_value(turn);
        });
        while (turnstile_.waiting() == ahead && future.wait_for(Seconds::zero()) != std::future_status::ready) std::this_thread::yield();
        return future;
    }
    std::vector<int> order() {
        std::lock_guard lock(mutex_);
        return order_;
    }

private:
    FairTurnstile& turnstile_;
    std::mutex mutex_;
    std::vector<int> order_;
    std::vector<std::thread> callers_;
};

TEST(TurnstileTest, OneHolderAtATimeAndAnInstantWaitOnlyTakesAFreeTurn) {
    FairTurnstile turnstile;
    EXPECT_TRUE(turnstile.enter(Seconds(0)));
    EXPECT_FALSE(turnstile.enter(Seconds(0)));
    EXPECT_FALSE(turnstile.enter(Seconds(-1)));
    turnstile.leave();
    EXPECT_TRUE(turnstile.enter(Seconds(0.01)));
    turnstile.leave();
}

TEST(TurnstileConcurrencyTest, TurnsGoInTheOrderTheCallersCame) {
    FairTurnstile turnstile;
    ASSERT_TRUE(turnstile.enter(Seconds(0))); // an open question holds the turn
    std::vector<std::future<bool>> answers;
    {
        Line line(turnstile);
        for (int name = 1; name <= 6; ++name) answers.push_back(line.join(name));
        turnstile.leave();
        for (auto& answer : answers) EXPECT_TRUE(answer.get());
        EXPECT_EQ(line.order(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
    EXPECT_EQ(turnstile.waiting(), 0u);
}

TEST(TurnstileConcurrencyTest, AWaiterWhoseWaitRunsOutLeavesTheLineToThoseBehindIt) {
    FairTurnstile turnstile;
    ASSERT_TRUE(turnstile.enter(Seconds(0)));
    Line line(turnstile);
    auto first = line.join(1, Seconds(0.5)); // gives up while the turn is held
    auto second = line.join(2);
    EXPECT_FALSE(first.get());
    EXPECT_EQ(turnstile.waiting(), 1u);
    turnstile.leave();
    EXPECT_TRUE(second.get());
    EXPECT_EQ(line.order(), (std::vector<int>{2}));
}

} // namespace
} // namespace velotrine
